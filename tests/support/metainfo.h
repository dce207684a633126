// What the tests read of an AppStream metadata file.
#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// The newest release the metadata names (its first <release version="...">),
// or "" where it names none.
std::string NewestRelease(const std::filesystem::path& metainfo);

}  // namespace testing_support
