#pragma once

#include "session/words.h"

#include <set>
#include <span>
#include <string>

namespace velmora::run {

// Every finished entry of the program's catalogues (translations/velmora_<language>.ts), built
// into velmora-run from the same files the window's catalogues are compiled from.
std::span<const session::CatalogueEntry> compiledCatalogues();

// The languages those entries are in.
std::set<std::string> compiledLanguages();

// The words in the user's language, as the locale chooses it (as the window chooses its own).
session::Words wordsForUser();

} // namespace velmora::run
