/*
 * Builds the window's style as Fusion wrapped in a proxy whose only change is where a combo box's
 * arrow and text field sit. Every other control, and every other part of a combo box, keeps
 * Fusion's rectangles.
 */
#include "qtview/program_style.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace velmora::qtview {

namespace {

class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox) return rect;
        // Fusion's arrow part is 19 pixels wide and this one is 13. The text field therefore grows
        // by 6 pixels toward the arrow, and the arrow loses the same 6 on that side. With
        // right-to-left text both edges are mirrored.
        constexpr int kNarrowerBy = 19 - 13;
        const bool leftToRight = option->direction != Qt::RightToLeft;
        if (part == SC_ComboBoxEditField) {
            if (leftToRight) {
                rect.setRight(rect.right() + kNarrowerBy);
            } else {
                rect.setLeft(rect.left() - kNarrowerBy);
            }
        } else if (part == SC_ComboBoxArrow) {
            if (leftToRight) {
                rect.setLeft(rect.left() + kNarrowerBy);
            } else {
                rect.setRight(rect.right() - kNarrowerBy);
            }
        }
        return rect;
    }
};

} // namespace

QStyle* makeProgramStyle()
{
    return new ProgramStyle;
}

} // namespace velmora::qtview
