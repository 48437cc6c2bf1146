#pragma once
// Names of the screen and dialog ids, so content, logs and traces can spell them out
// ("MenuView", "YesNoDialog"); content may also give the number.

#include "data/EnumEntries.h"
#include "data/ViewIndex.h"
#include "ui/DialogIndex.h"
#include "ui/UI2D.h"

template <>
std::span<const EnumEntry<ViewIndex>> EnumEntries<ViewIndex>();
template <>
std::span<const EnumEntry<ViewGroupIndex>> EnumEntries<ViewGroupIndex>();
template <>
std::span<const EnumEntry<DialogIndex>> EnumEntries<DialogIndex>();
template <>
std::span<const EnumEntry<DialogGroupIndex>> EnumEntries<DialogGroupIndex>();
template <>
std::span<const EnumEntry<UI2D>> EnumEntries<UI2D>();
