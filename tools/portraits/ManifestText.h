#pragma once
// The sheet manifest as the tool writes it: one-space indents, names first, and anything short
// enough (a layer, a plain sheet) on one line, so a regenerated file diffs by layer.

#include <string>

#include "engine/resources/Json.h"

std::string ManifestText(const engine::Json& manifest);
