#include "metainfo.h"

#include "run_program.h"

namespace testing_support {

std::string NewestRelease(const std::filesystem::path& metainfo) {
  const std::string text = ReadText(metainfo);
  const std::string mark = "<release version=\"";
  const size_t at = text.find(mark);
  if (at == std::string::npos) return "";
  const size_t start = at + mark.size();
  return text.substr(start, text.find('"', start) - start);
}

}  // namespace testing_support
