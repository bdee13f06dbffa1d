/*
 * Translates the help panel's fixed topics and shows them. The constructor looks up each topic
 * once, as its lines joined with newlines, in the help panel's catalogue context. It keeps only
 * the topics the catalogue has, each as its source lines and twelve shown lines. show() looks for
 * a topic whose source matches all twelve current captions; if one does, it shows that topic's
 * translation, and otherwise each caption as it stands.
 */
#include "qtview/help_panel_view.h"

#include "forms/simple_controls.h"
#include "help/topics.h"
#include "qtview/convert.h"
#include "qtview/static_adapters.h"

#include <QStringList>

namespace velmora::qtview {

HelpPanelView::HelpPanelView(const std::array<forms::Label*, 12>& lines,
                             const std::array<LabelAdapter*, 12>& adapters,
                             const Translation& translation)
    : lines_(lines), adapters_(adapters)
{
    for (std::size_t t = 0; t < help::kTopicCount; ++t) {
        const help::TopicLines& source = help::topicLines(static_cast<help::Topic>(t));
        QStringList sourceLines;
        for (const std::string& line : source)
            sourceLines.append(toQt(line));
        const QString translated =
            translation.entry(contexts::kHelpPanel, sourceLines.join(QLatin1Char('\n')));
        // A null result leaves the topic out, so its lines always show as the captions are.
        if (translated.isNull()) continue;

        Topic topic;
        topic.source = source;
        const QStringList shownLines = translated.split(QLatin1Char('\n'));
        for (std::size_t i = 0; i < topic.shown.size(); ++i) {
            const auto at = static_cast<qsizetype>(i);
            if (at < shownLines.size()) topic.shown[i] = shownLines[at];
        }
        topics_.push_back(std::move(topic));
    }
}

void HelpPanelView::show()
{
    const Topic* shown = nullptr;
    for (const Topic& topic : topics_) {
        bool same = true;
        for (std::size_t i = 0; i < lines_.size() && same; ++i)
            same = lines_[i]->caption() == topic.source[i];
        if (same) {
            shown = &topic;
            break;
        }
    }
    for (std::size_t i = 0; i < adapters_.size(); ++i)
        adapters_[i]->showCaption(shown != nullptr ? shown->shown[i] : toQt(lines_[i]->caption()));
}

} // namespace velmora::qtview
