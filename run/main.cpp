// velmora-run: the window's engine without a window, for test rigs and CI.
#include "run/catalogues.h"
#include "run/command_line.h"
#include "run/help.h"
#include "run/run.h"
#include "run/texts.h"
#include "session/session.h"
#include "session/words.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using velmora::session::kRunContext;

// Prints the text asked for; a failed write (a closed or full output) is a failure, as for any
// command-line tool.
int printAnswer(const std::string& text, const velmora::session::Words& words)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, "%s: %s\n",
                     words.text(kRunContext, velmora::run::kCannotAnswer).c_str(),
                     std::strerror(error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // What a script prints reaches a CI job's log line by line, not at the end.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const velmora::session::Words words = velmora::run::wordsForUser();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const velmora::run::ParsedCommandLine line = velmora::run::readCommandLine(arguments);
    if (line.error) {
        const auto& error = *line.error;
        std::fprintf(stderr, "velmora-run: %s\n%s\n",
                     words.fill(kRunContext, error.pattern, {error.option, error.value}).c_str(),
                     words.text(kRunContext, velmora::run::kTryHelp).c_str());
        return velmora::session::status::kUsage;
    }
    using What = velmora::run::RunRequest::What;
    switch (line.request.what) {
    case What::Help:
        return printAnswer(words.text(kRunContext, velmora::run::helpText()), words);
    case What::Version:
        return printAnswer(velmora::run::versionText(), words);
    case What::Script:
    case What::CommandFile:
        break;
    }
    return velmora::run::runRequest(line.request, words);
}
