/*
 * Holds the plot window's visible words as Windows-1251 strings, converted from the source
 * literals by the _cp1251 suffix that the using-directive brings into this namespace. As inline
 * variables, each string exists once across the whole program. The window fills the %1 and %2 in
 * the patterns with numbers at run time.
 */
#pragma once

#include "text/windows1251.h"

#include <string>

namespace velmora::plot {

using namespace text::literals;

// The plot window's words. "%1", "%2" are numbers the window puts in.
inline const std::string kWindowTitle = "Velmora: график"_cp1251;
inline const std::string kPause = "Пауза"_cp1251;
inline const std::string kClear = "Очистить"_cp1251;
inline const std::string kXAxis = "Ось X:"_cp1251;
inline const std::string kArrivalTime = "время прихода, с"_cp1251;
inline const std::string kSampleNumber = "номер строки"_cp1251;
inline const std::string kShow = "Показать:"_cp1251;
inline const std::string kShowLast = "последние"_cp1251;
// These suffixes begin with a space so that they can follow a number directly.
inline const std::string kSecondsSuffix = " с"_cp1251;
inline const std::string kLinesSuffix = " строк"_cp1251;
inline const std::string kEverything = "всё"_cp1251;
inline const std::string kFixedY = "Y от"_cp1251;
inline const std::string kYTo = "до"_cp1251;
inline const std::string kPrefix = "Префикс:"_cp1251;
inline const std::string kPrefixHint =
    "Только строки, которые начинаются с этого текста (например T:); пусто - все строки"_cp1251;
inline const std::string kBound = "Хранить строк:"_cp1251;
inline const std::string kBoundHint =
    "Сколько последних строк хранит график; более старые вытесняются (и это видно в строке "
    "состояния)"_cp1251;
// The keyboard shortcuts are part of the caption text itself.
inline const std::string kSaveCsv = "CSV... (Ctrl+S)"_cp1251;
inline const std::string kSavePng = "PNG... (Ctrl+Shift+S)"_cp1251;
inline const std::string kSaveCsvTitle = "Сохранить данные графика (CSV)"_cp1251;
inline const std::string kSavePngTitle = "Сохранить изображение графика (PNG)"_cp1251;
inline const std::string kCsvFiles = "Таблицы CSV (*.csv)"_cp1251;
inline const std::string kPngFiles = "Изображения PNG (*.png)"_cp1251;
// This pattern takes two pieces: %1 on the first line, and %2 on a line of its own after the
// break.
inline const std::string kNotSaved = "Не удалось сохранить файл %1:\n%2"_cp1251;
// Here %1 is filled in per series.
inline const std::string kColor = "Цвет ряда %1..."_cp1251;
inline const std::string kShowSeries = "Показывать ряд %1"_cp1251;
inline const std::string kLegendHint =
    "Щелчок по имени ряда скрывает или показывает его, правая кнопка - цвет"_cp1251;
inline const std::string kViewHint =
    "Колесо мыши - масштаб по X (с Ctrl - по Y), перетаскивание - сдвиг; и то и другое "
    "ставит график на паузу. Двойной щелчок - снова весь вид"_cp1251;
// The examples show both forms of a line: named values, and values separated by commas.
inline const std::string kWaiting =
    "Ждём строк с числами из порта (режим ASCII): например «t=1.5 v=3.30» или «1.5, 3.30»"_cp1251;

// The status line: lines a second, lines skipped (no number in them), samples held; then what
// applies.
inline const std::string kStatus = "строк/с: %1 · пропущено строк: %2 · отсчётов: %3"_cp1251;
// Each suffix opens with the same separator used inside kStatus, so any number of them can be
// appended to it, each bringing its own %1.
inline const std::string kStatusRefused = " · значений сверх 64 рядов: %1"_cp1251;
inline const std::string kStatusRepeated = " · повторов ряда в строке: %1"_cp1251;
inline const std::string kStatusDropped = " · вытеснено старых строк: %1"_cp1251;
inline const std::string kStatusCut = " · длинных строк обрезано: %1"_cp1251;
// Unlike the other suffixes, this one carries no number.
inline const std::string kStatusPaused = " · пауза: приём продолжается"_cp1251;

} // namespace velmora::plot
