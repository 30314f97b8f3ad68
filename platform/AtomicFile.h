// Replacing a file's whole content so that a failure or a power loss at any moment leaves the old content
// or the new one, never a mix: write a temporary file beside it, sync it, rename it over, sync the folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/FileSystem.h"

namespace zd {

// The temporary file replaceFile() writes first: the path with ".tmp" after it.
std::string temporaryPathFor(const std::string& path);

// Throws IoError. When it throws before the rename the old file is untouched (and the temporary file is
// removed where possible); when only the final folder sync fails, the new content is in place but may not
// survive a power loss.
void replaceFile(FileSystem& fs, const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace zd
