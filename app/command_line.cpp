#include "app/command_line.h"

#include "text/windows1251.h"

#include <string_view>

namespace velmora::app {

using namespace text::literals;

CommandLine readCommandLine(int argc, const char* const argv[])
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (line.request == StartRequest::OpenWindow) {
            if (argument == "--help" || argument == "-h") line.request = StartRequest::PrintHelp;
            if (argument == "--version") line.request = StartRequest::PrintVersion;
        }
        if (argument == "--from-menu") line.fromMenu = true;
    }
    return line;
}

std::string helpText()
{
    return "Использование: velmora [--help | --version]\n"
           "Терминал для одного последовательного порта: выберите в окне порт и параметры\n"
           "линии, подключитесь, отправляйте команды текстом или шестнадцатеричными\n"
           "байтами, смотрите ответы. Настройки (CfgTerminal), макросы (CmdConfig), историю\n"
           "команд (OldCmd) и журналы (LOG_*.txt) программа хранит в текущем каталоге.\n"
           "Язык следует локали (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): русский для ru_*\n"
           "и C, английский для остальных (LANGUAGE=en velmora).\n"
           "\n"
           "  -h, --help   вывести этот текст и выйти\n"
           "  --version    вывести версию и выйти\n"
           "  --from-menu  хранить файлы в $XDG_DATA_HOME/velmora (~/.local/share/velmora),\n"
           "               создав эту папку при необходимости (так запускает пункт меню)\n"
           "\n"
           "Прочие аргументы не учитываются. См. velmora(1).\n"_cp1251;
}

std::string versionText()
{
    return "Velmora " VELMORA_VERSION "\n";
}

} // namespace velmora::app
