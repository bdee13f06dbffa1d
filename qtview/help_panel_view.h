#pragma once

#include "qtview/translation.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace velmora::forms {
class Label;
}

namespace velmora::qtview {

class LabelAdapter;

// The twelve lines of the help panel show either a fixed topic or a macro's own help lines.
// A topic is translated as one text, since its lines are cut where the Russian words end and
// another language cuts them elsewhere; the lines show the topic's translation while the
// twelve captions are the topic's, and anything else (a macro's help, the user's words) as it
// is. Each line's change shows all twelve again: a topic arrives one line at a time.
class HelpPanelView
{
public:
    HelpPanelView(const std::array<forms::Label*, 12>& lines,
                  const std::array<LabelAdapter*, 12>& adapters, const Translation& translation);

    void show();

private:
    struct Topic
    {
        std::array<std::string, 12> source;
        std::array<QString, 12> shown;
    };

    std::array<forms::Label*, 12> lines_;
    std::array<LabelAdapter*, 12> adapters_;
    std::vector<Topic> topics_; // the topics the catalogue has
};

} // namespace velmora::qtview
