#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTranslator;

namespace velmora::qtview {

// The catalogue's contexts: one for each window, one for the help panel's topics, one for
// message boxes and one for what the program prints in a terminal.
namespace contexts {
inline constexpr const char* kMainWindow = "MainWindow";
inline constexpr const char* kAboutWindow = "AboutWindow";
inline constexpr const char* kMacroEditor = "MacroEditor";
inline constexpr const char* kOpenPortError = "OpenPortErrorWindow";
inline constexpr const char* kLineSettingsWindow = "LineSettingsWindow";
inline constexpr const char* kPlotWindow = "PlotWindow";
inline constexpr const char* kHelpPanel = "HelpPanel";
inline constexpr const char* kMessages = "Messages";
inline constexpr const char* kCommandLine = "CommandLine";
} // namespace contexts

// The program's words in the user's language. The program's texts are Russian and are the
// catalogue's source texts; a translation shows each one as its catalogue entry says, and
// anything the catalogue does not know (a name, a number, the user's data) as it is. Without a
// catalogue every text is shown as the program has it.
//
// A text is found whole in its context. One that the program composed from a pattern and pieces
// (a file name, a number) is found by its pattern, and the pieces are put into the pattern's
// translation. A text of several lines that is not found whole is shown line by line, each line
// found whole or by its pattern. Texts without a letter beyond ASCII are shown as they are at
// once: the log's counters and the time need no look-up on every change.
class Translation
{
public:
    // The program's own Russian.
    Translation();
    // The catalogue in a compiled file (velmora_en.qm); the program's own Russian when it cannot
    // be read.
    explicit Translation(const QString& catalogueFile);
    ~Translation();
    Translation(const Translation&);
    Translation& operator=(const Translation&);

    // The program's own Russian, for whoever needs a translation without a catalogue.
    static const Translation& untranslated();

    // The translation for the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), from the
    // catalogues beside the program: "translations" in its own folder (the build tree), or
    // share/velmora/translations beside its bin folder (an installed tree).
    static Translation forUser();
    // The folders forUser() looks in, in order.
    static std::vector<QString> catalogueFolders();

    // Whether a catalogue was read.
    bool translates() const { return catalogue_ != nullptr; }

    // A text of the program (Windows-1251) as the user reads it.
    QString text(const char* context, std::string_view windows1251) const;
    // A text written in the front end's own source, found whole.
    QString text(const char* context, const QString& source) const;
    // The entry for a whole text, or a null QString when the catalogue has none.
    QString entry(const char* context, const QString& source) const;

private:
    struct Pattern;
    QString lineOrWhole(const char* context, const QString& text) const;
    QString byPattern(const char* context, const QString& text) const;
    void compilePatterns();

    std::shared_ptr<const QTranslator> catalogue_;
    std::map<std::string, std::vector<Pattern>> patterns_; // by context
};

// How one window shows its controls' words: the translation and the window's context.
struct WindowWords
{
    const Translation& translation;
    const char* context;

    QString text(std::string_view windows1251) const
    {
        return translation.text(context, windows1251);
    }
};

} // namespace velmora::qtview
