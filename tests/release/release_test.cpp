// make release's folder, made by scripts/release.sh over this build and its
// web build: every artefact named with the one version, the sums checking,
// and the same version inside the packages (their control files, their
// programs' --version, their AppStream metadata), the site and the single
// file, whose pages name it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "metainfo.h"
#include "quillory_version.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::NewestRelease;
using testing_support::ProgramResult;
using testing_support::ReadBytes;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::TempDir;

const std::string kVersion = QUILLORY_VERSION;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Every file below a folder, by its path inside it, with its bytes.
std::map<std::string, std::vector<std::uint8_t>> Tree(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), dir).string()] = ReadBytes(entry.path());
    }
  }
  return files;
}

ProgramResult RunIn(const fs::path& dir, const std::string& command) {
  return RunProgram("/bin/sh", {"-c", "cd '" + dir.string() + "' && " + command});
}

TEST(Release, EveryArtefactCarriesTheOneVersionAndTheSumsCheck) {
  const fs::path web = QUILLORY_WEB_BUILD_DIR;
  if (!fs::exists(web / "site/index.html") || !fs::exists(web / "quillory.html")) {
    GTEST_SKIP() << "needs the web build " << web << " (make web; make test makes it)";
  }
  TempDir place;
  const fs::path release = place / "release";
  ProgramResult made =
      RunProgram("/bin/sh", {std::string(QUILLORY_SOURCE_DIR) + "/scripts/release.sh",
                             QUILLORY_BUILD_DIR, web.string(), release.string()});
  ASSERT_EQ(made.status, 0) << made.out << made.err;

  const std::string arch = Trimmed(RunProgram("/usr/bin/dpkg", {"--print-architecture"}).out);
  const std::string site = "quillory-" + kVersion + "-site";
  const std::vector<std::string> artefacts = {site + ".zip", "quillory-" + kVersion + ".html",
                                              "quillory-tools_" + kVersion + "_" + arch + ".deb",
                                              "quillory_" + kVersion + "_" + arch + ".deb"};
  std::vector<std::string> all = artefacts;
  all.push_back("SHA256SUMS");
  std::sort(all.begin(), all.end());
  ASSERT_EQ(FileNames(release), all);

  // The sums name every artefact, and every one checks.
  std::vector<std::string> summed;
  std::istringstream sums(ReadText(release / "SHA256SUMS"));
  for (std::string line; std::getline(sums, line);) summed.push_back(line.substr(66));
  std::vector<std::string> sortedArtefacts = artefacts;
  std::sort(sortedArtefacts.begin(), sortedArtefacts.end());
  EXPECT_EQ(summed, sortedArtefacts);
  ProgramResult check = RunIn(release, "sha256sum -c SHA256SUMS");
  EXPECT_EQ(check.status, 0) << check.out << check.err;

  // Each package: its name and version, and inside it the programs'
  // --version and the metadata's newest release.
  struct Package {
    std::string name;
    std::vector<std::string> programs;
    std::string metainfo;
  };
  std::vector<std::string> tools;
  for (const std::string& program : FileNames(QUILLORY_BIN_DIR)) {
    if (program != "quillory" && program != "guide" && program != "story" && program != "notice") {
      tools.push_back("usr/bin/quillory-" + program);
    }
  }
  for (const Package& package :
       {Package{"quillory",
                {"usr/games/quillory", "usr/lib/quillory/guide", "usr/lib/quillory/story",
                 "usr/lib/quillory/notice"},
                "org.example.quillory.metainfo.xml"},
        Package{"quillory-tools", tools, "org.example.quillory.tools.metainfo.xml"}}) {
    SCOPED_TRACE(package.name);
    const fs::path deb = release / (package.name + "_" + kVersion + "_" + arch + ".deb");
    ProgramResult fields =
        RunProgram("/usr/bin/dpkg-deb", {"--field", deb.string(), "Package", "Version"});
    EXPECT_EQ(fields.out, "Package: " + package.name + "\nVersion: " + kVersion + "\n")
        << fields.err;
    const fs::path unpacked = place / package.name;
    ProgramResult unpack = RunProgram("/usr/bin/dpkg-deb", {"-x", deb.string(), unpacked.string()});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    for (const std::string& program : package.programs) {
      ProgramResult version = RunProgram((unpacked / program).string(), {"--version"});
      EXPECT_EQ(version.status, 0) << program << version.err;
      EXPECT_NE(version.out.find(" " + kVersion + "\n"), std::string::npos)
          << program << ": " << version.out;
    }
    EXPECT_EQ(NewestRelease(unpacked / "usr/share/metainfo" / package.metainfo), kVersion);
  }

  // The site's zip unpacks into one folder named as it is, holding the web
  // build's site file for file; the single file is the web build's.
  const fs::path unzipped = place / "unzipped";
  fs::create_directories(unzipped);
  ProgramResult unzip =
      RunIn(unzipped, "cmake -E tar xf '" + (release / (site + ".zip")).string() + "'");
  ASSERT_EQ(unzip.status, 0) << unzip.err;
  EXPECT_EQ(FileNames(unzipped), std::vector<std::string>{site});
  EXPECT_EQ(Tree(unzipped / site), Tree(web / "site"));
  EXPECT_EQ(ReadBytes(release / ("quillory-" + kVersion + ".html")),
            ReadBytes(web / "quillory.html"));
  // Both pages name the version, in their head and under the buttons.
  for (const fs::path& page :
       {unzipped / site / "index.html", release / ("quillory-" + kVersion + ".html")}) {
    SCOPED_TRACE(page.filename());
    const std::string text = ReadText(page);
    EXPECT_NE(text.find("<meta name=\"generator\" content=\"Quillory " + kVersion + "\">"),
              std::string::npos);
    EXPECT_NE(text.find(">Quillory " + kVersion + "</span></p>"), std::string::npos);
  }
}

}  // namespace
