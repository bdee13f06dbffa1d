/*
 * Makes a QPlainTextEdit show control characters as drawn symbols while keeping their real codes.
 * Text comes in through appendLines or a paste and passes through insertWithSymbols. That function
 * turns each control character except '\n' into an object replacement character whose format
 * stores the code. SymbolObject, registered on the document layout, sizes and draws those objects.
 * realTextOf walks the document's fragments and turns them back into real characters, both for
 * realText() and for what is copied or dragged.
 */
#include "qtview/symbol_text_edit.h"

#include "forms/memo.h"

#include "qtview/control_symbols.h"
#include "qtview/convert.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <optional>

namespace velmora::qtview {

namespace {

// A control character in the document: the object replacement character with this object
// type, the character's code in the property.
constexpr int kSymbolObject = QTextFormat::UserObject + 1;
// Both values are offsets into Qt's user ranges, which keeps them apart from Qt's own object types
// and format properties.
constexpr int kSymbolCode = QTextFormat::UserProperty + 1;

QTextCharFormat symbolFormat(char16_t code)
{
    QTextCharFormat format;
    format.setObjectType(kSymbolObject);
    format.setProperty(kSymbolCode, static_cast<int>(code));
    return format;
}

// Inserts text at the cursor: '\n' breaks the line, every other control character becomes a
// symbol.
void insertWithSymbols(QTextCursor& cursor, const QString& text)
{
    // Plain runs are inserted with an empty format, so they never take the object format of a
    // neighbouring symbol.
    const QTextCharFormat plain;
    // Marks where the not-yet-inserted plain run begins, so each stretch between symbols goes in
    // with one insert. If code 1 counts as a control character, "ab\x01c" goes in as "ab", one
    // symbol holding 1, then "c".
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        if (code == '\n' || !isControlCharacter(code)) continue;
        if (i > run) cursor.insertText(text.mid(run, i - run), plain);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), symbolFormat(code));
        run = i + 1;
    }
    if (run < text.size()) cursor.insertText(text.mid(run), plain);
}

// The real text of the document between two positions.
QString realTextOf(const QTextDocument& document, int from, int to)
{
    QString text;
    // Visits each block that overlaps the range, adding '\n' between blocks because a block's text
    // holds no line break.
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from) text += QChar('\n');
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            // Each fragment is clipped to the range: with from 3 and to 7, a fragment at 5 of
            // length 4 gives its first two characters.
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (start >= end) continue;
            const QString part = fragment.text().mid(start - fragment.position(), end - start);
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() != kSymbolObject) {
                text += part;
                continue;
            }
            // Text typed right after a symbol takes its format, but is no symbol.
            const QChar code(static_cast<char16_t>(format.intProperty(kSymbolCode)));
            for (const QChar c : part)
                text += c == QChar::ObjectReplacementCharacter ? code : c;
        }
    }
    return text;
}

} // namespace

// Measures and draws the symbols inside the document's lines.
class SymbolObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat&) override
    {
        // The symbol takes the width the symbol set gives and the text font's ascent as its
        // height, so it reaches exactly up from the baseline.
        const ControlSymbols& measures = symbolsFor(document->defaultFont());
        return QSizeF(measures.width(), QFontMetrics(measures.textFont()).ascent());
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override
    {
        // The object stands on the baseline: its rectangle ends there.
        symbolsFor(document->defaultFont())
            .draw(*painter, rect.left(), rect.bottom(),
                  static_cast<char16_t>(format.intProperty(kSymbolCode)), painter->pen().color());
    }

private:
    const ControlSymbols& symbolsFor(const QFont& font)
    {
        // The symbols are rebuilt only when the document's default font changes, so repeated
        // sizing and drawing reuse one set.
        if (!symbols_ || symbols_->textFont() != font) symbols_.emplace(font);
        return *symbols_;
    }

    std::optional<ControlSymbols> symbols_;
};

SymbolTextEdit::SymbolTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // The handler is a child of the edit and lives as long as it does; without the handler these
    // objects would get no size or drawing.
    document()->documentLayout()->registerHandler(kSymbolObject, new SymbolObject(this));
}

void SymbolTextEdit::appendLines(const forms::Memo& memo, std::size_t first)
{
    const auto& lines = memo.lines();
    QString block;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i > 0) block += QChar('\n');
        // Each line is converted with its own encoding from the memo, so lines in different
        // encodings can sit in one document.
        block += lineToQt(drawnPart(lines[i]), memo.encodingOf(i));
    }
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    insertWithSymbols(end, block);
}

QString SymbolTextEdit::realText() const
{
    // characterCount includes the document's closing block separator, so the range stops one
    // character short of it.
    return realTextOf(*document(), 0, document()->characterCount() - 1);
}

QMimeData* SymbolTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto* mime = new QMimeData;
    // Copies and drags carry only plain real text, with symbols turned back into their codes and
    // no formatting.
    mime->setText(realTextOf(*document(), selection.selectionStart(), selection.selectionEnd()));
    return mime;
}

void SymbolTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) return;
    QString text = source->text();
    // CR LF pairs become one '\n', so the CR of a pasted line end never reaches insertWithSymbols.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor cursor = textCursor();
    // One edit block, so a single undo takes back both the removed selection and the whole insert.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertWithSymbols(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace velmora::qtview

#include "symbol_text_edit.moc"
