#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace velmora::forms {
class Memo;
}

namespace velmora::qtview {

// An editable multi-line text window that shows control characters as the log does
// (control_symbols.h): each one as a symbol that the document holds as an inline object, and
// the CR that ends a line not at all. The real characters come back out of it: in realText(),
// in what is copied or dragged, and pasted text shows its controls as symbols too.
class SymbolTextEdit : public QPlainTextEdit
{
public:
    explicit SymbolTextEdit(QWidget* parent);

    // Adds the memo's lines from first on at the end of the document, each in its encoding; the
    // first one after a line break unless the document is empty.
    void appendLines(const forms::Memo& memo, std::size_t first);

    // The whole text, lines separated by '\n', control characters as themselves.
    QString realText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace velmora::qtview
