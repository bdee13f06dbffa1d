#include "qtview/list_adapters.h"

#include "forms/combo_box.h"
#include "forms/list_box.h"
#include "forms/user_input.h"
#include "qtview/convert.h"
#include "qtview/literal_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <limits>

namespace velmora::qtview {

ListBoxAdapter::ListBoxAdapter(forms::ListBox& list, QWidget* parent)
    : ControlAdapter(list, new QListWidget(parent)), list_(list),
      widgetList_(static_cast<QListWidget*>(widget()))
{
    watch(widgetList_->viewport());
    widgetList_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current row, is what the user picked: a list that gets the focus
    // makes its first row current without selecting it, and Enter must then take nothing.
    QObject::connect(widgetList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (applying_) return;
        const QList<QListWidgetItem*> selected = widgetList_->selectedItems();
        const int row = selected.isEmpty() ? -1 : widgetList_->row(selected.front());
        if (row < 0 || row == list_.itemIndex()) return;
        if (QGuiApplication::mouseButtons() != Qt::NoButton) rowPickedByPress_ = row;
        list_.user().select(row);
    });
    // Clicking the selected line again is a click too (a line of the command list is sent
    // once per click).
    QObject::connect(widgetList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = widgetList_->row(item);
        const bool alreadyHandled = row == rowPickedByPress_;
        rowPickedByPress_ = -1;
        if (!applying_ && !alreadyHandled && row >= 0) list_.user().select(row);
    });
}

void ListBoxAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Items:
        widgetList_->clear();
        for (const auto& item : list_.items())
            widgetList_->addItem(toQt(item));
        [[fallthrough]];
    case forms::Property::Selection:
        if (list_.itemIndex() < 0) {
            // Set through the view, so that taking the focus later does not make the first
            // row current by itself: the first arrow key then picks the first row.
            widgetList_->setCurrentIndex(QModelIndex());
        } else {
            widgetList_->setCurrentRow(list_.itemIndex());
        }
        break;
    default:
        break;
    }
}

namespace {

// Where an entry's whole path is kept for the opened list.
constexpr int kWholePathRole = Qt::UserRole + 1;

// The opened list of a box whose entries are short names of longer things (the system's ports,
// "ttyUSB0") shows each whole ("ttyUSB0   /dev/ttyUSB0"): the first line of the entry's hint.
class EntryWithWholePath : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString whole = index.data(kWholePathRole).toString();
        if (!whole.isEmpty() && whole != option->text)
            option->text += QStringLiteral("   ") + whole;
    }
};

} // namespace

ComboBoxAdapter::ComboBoxAdapter(forms::ComboBox& combo, QWidget* parent)
    : ControlAdapter(combo, new QComboBox(parent)), combo_(combo),
      box_(static_cast<QComboBox*>(widget()))
{
    box_->setItemDelegate(new EntryWithWholePath(box_));
    box_->setEditable(combo_.editable());
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setMaxVisibleItems(16);
    if (QLineEdit* line = box_->lineEdit()) {
        line->setCompleter(nullptr);
        // The drop-downs' text has no length limit; the widget's default would cut it at
        // 32,767 characters.
        line->setMaxLength(std::numeric_limits<int>::max());
        watch(line);
        QObject::connect(line, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!applying_) combo_.user().editText(fromQt(text));
        });
        QObject::connect(line, &QLineEdit::textChanged, this, [this] { fitText(); });
    }
    QObject::connect(box_, &QComboBox::activated, this, [this](int index) {
        if (!applying_) combo_.user().select(index);
    });
}

void ComboBoxAdapter::apply(forms::Property property)
{
    switch (property) {
    case forms::Property::Items: {
        box_->clear();
        const auto& items = combo_.items();
        const auto& hints = combo_.itemHints();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A list of the program's own choices speaks the user's language; port and list
            // names are shown as they are.
            box_->addItem(combo_.textIsData() ? toQt(items[i]) : words_->text(items[i]));
            if (i < hints.size() && !hints[i].empty()) {
                const QString hint = toQt(hints[i]);
                box_->setItemData(static_cast<int>(i), literalToolTip(hint), Qt::ToolTipRole);
                box_->setItemData(static_cast<int>(i), hint.section(QLatin1Char('\n'), 0, 0),
                                  kWholePathRole);
            }
        }
        box_->setCurrentIndex(combo_.itemIndex());
        box_->setEditText(toQt(combo_.text()));
        // Port names are longer than the box: the opened list is as wide as its longest entry,
        // whole paths included.
        box_->view()->setMinimumWidth(box_->view()->sizeHintForColumn(0) + 8);
        applyToolTip();
        break;
    }
    case forms::Property::Selection:
        box_->setCurrentIndex(combo_.itemIndex());
        box_->setEditText(toQt(combo_.text()));
        applyToolTip();
        break;
    case forms::Property::Text:
        if (fromQt(box_->currentText()) != combo_.text()) box_->setEditText(toQt(combo_.text()));
        break;
    case forms::Property::Hint:
        applyToolTip();
        break;
    case forms::Property::Typeface:
        fitText();
        break;
    default:
        break;
    }
}

bool ComboBoxAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == box_->lineEdit()) fitText();
    return ControlAdapter::eventFilter(watched, event);
}

void ComboBoxAdapter::fitText()
{
    QLineEdit* line = box_->lineEdit();
    if (line == nullptr) return;
    constexpr int kLineEditMargins = 4; // QLineEdit keeps 2 pixels free on either side
    const int room = line->contentsRect().width() - kLineEditMargins;
    QFont font = box_->font();
    const int full = font.pixelSize();
    if (full <= 0) return;
    for (int size = full; size >= full - 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(line->text()) <= room) break;
    }
    if (QFontMetrics(font).horizontalAdvance(line->text()) > room) font.setPixelSize(full);
    if (line->font() != font) line->setFont(font);
}

void ComboBoxAdapter::applyToolTip()
{
    // The hint, and below it what the system tells of the selected port.
    QString tip = combo_.showHint() ? shownHint() : QString();
    const int index = combo_.itemIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < combo_.itemHints().size()) {
        const auto& description = combo_.itemHints()[static_cast<std::size_t>(index)];
        if (!description.empty())
            tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + toQt(description);
    }
    box_->setToolTip(literalToolTip(tip));
}

} // namespace velmora::qtview
