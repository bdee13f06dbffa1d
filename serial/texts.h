#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::serial {

using namespace text::literals;

// Messages of the port list and the port link.
inline const std::string kChoosePort = "Выбери порт!"_cp1251;
inline const std::string kPortWillNotOpen =
    "Что-то не открывается порт. Программа может работать только с COM1..COM9."_cp1251;
// The second line of kPortWillNotOpen: why the port would not open and what to do about it.
// "%1" stands for the group that owns the device node.
inline const std::string kNoPermissionForPort =
    "Нет прав на порт: им могут пользоваться только участники группы %1. Выполните "
    "sudo usermod -aG %1 $USER, затем выйдите из системы и войдите снова."_cp1251;
inline const std::string kPortBusy =
    "Порт занят другой программой: закройте её и подключитесь снова."_cp1251;
inline const std::string kNoSuchDevice =
    "Такого устройства нет: проверьте кабель (подключён ли адаптер) и имя порта."_cp1251;
inline const std::string kNotASerialPort =
    "Это не последовательный порт: проверьте имя порта."_cp1251;
inline const std::string kSettingsRefused =
    "Порт не принимает выбранные настройки: выберите другую скорость, число бит данных или "
    "стоп-бит, другую чётность или управление потоком (Ctrl+Shift+P)."_cp1251;
// The port box's hover text: the line in short (lineSummary), and how to change what the top
// bar has no room for. In the top bar's own English, as its other hints.
inline const std::string kPortHintPrefix = "Port: ";
inline const std::string kPortHintHowToChange =
    "\nRight-click or Ctrl+Shift+P: parity, flow control, DTR and RTS";

// What the line-settings window's buttons tell.
inline const std::string kConnectForLines =
    "Порт не открыт: подключитесь, чтобы подать импульс или Break."_cp1251;
inline const std::string kNoDtrLine =
    "Порт не дал переключить линию DTR: у этого устройства её нет (так у псевдотерминалов и "
    "некоторых адаптеров) или оно отключено."_cp1251;
inline const std::string kNoRtsLine =
    "Порт не дал переключить линию RTS: у этого устройства её нет (так у псевдотерминалов и "
    "некоторых адаптеров) или оно отключено."_cp1251;
inline const std::string kBreakRefused =
    "Порт не послал Break: устройство не отвечает. Проверьте кабель и подключитесь снова."_cp1251;

// The group serial devices belong to on most Linux systems, named when the device's own
// group cannot be told.
inline const std::string kUsualSerialGroup = "dialout";
inline const std::string kNoPortsFound = ":-(";
inline const std::string kRunAsAdministrator =
    "Запустите программу от имени администратора или выберите порт вручную"_cp1251;

} // namespace velmora::serial
