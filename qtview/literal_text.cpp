#include "qtview/literal_text.h"

#include <QTextDocument>

namespace velmora::qtview {

QString literalCaption(QString caption)
{
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString literalToolTip(const QString& tip)
{
    if (!Qt::mightBeRichText(tip)) return tip;
    // Kept on its lines and unwrapped, as a plain tip is.
    return QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace velmora::qtview
