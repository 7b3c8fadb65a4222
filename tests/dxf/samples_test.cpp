// The shared sample files, imported and compared with what an independent
// reader (ezdxf, through expected_lists.py) says the import should send.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "dxf_test.h"

namespace {

using dxf_test::DxfImportTest;

// The text samples the manifest lists (binary ones are bad input).
std::vector<std::string> textSamples(const std::filesystem::path& folder) {
  std::ifstream manifest(folder / "MANIFEST.tsv");
  std::vector<std::string> names;
  std::string row;
  std::getline(manifest, row);  // column names
  while (std::getline(manifest, row)) {
    std::vector<std::string> columns;
    std::stringstream fields(row);
    for (std::string field; std::getline(fields, field, '\t');) columns.push_back(field);
    if (columns.size() > 6 && columns[6] != "binary") names.push_back(columns[0]);
  }
  return names;
}

struct Expected {
  std::map<std::string, std::vector<std::string>> lists;
  std::map<std::string, std::string> skipped;
};

// The reader's output: "# FILE name", then its lists; "# SKIP name: why".
Expected readLists(std::FILE* in) {
  Expected expected;
  std::string current;
  std::string line;
  char chunk[4096];
  while (std::fgets(chunk, sizeof chunk, in) != nullptr) {
    line += chunk;
    if (line.empty() || line.back() != '\n') continue;
    line.pop_back();
    if (line.rfind("# FILE ", 0) == 0) {
      current = line.substr(7);
      expected.lists[current];
    } else if (line.rfind("# SKIP ", 0) == 0) {
      std::string rest = line.substr(7);
      expected.skipped[rest.substr(0, rest.find(':'))] = rest;
    } else {
      expected.lists[current].push_back(line);
    }
    line.clear();
  }
  return expected;
}

#if defined(NORVALE_LINUX_EXPECTED_LISTS)
// Under Wine there is no ezdxf: the build ran the reader on Linux over the
// same samples.
Expected runIndependentReader(const std::filesystem::path&, const std::vector<std::string>&) {
  std::FILE* in = std::fopen(NORVALE_LINUX_EXPECTED_LISTS, "rb");
  if (in == nullptr) return Expected{};
  Expected expected = readLists(in);
  std::fclose(in);
  return expected;
}
#else
Expected runIndependentReader(const std::filesystem::path& folder,
                              const std::vector<std::string>& names) {
  std::string command = "/usr/bin/python3 '" NORVALE_SOURCE_DIR "/tests/dxf/expected_lists.py'";
  for (const std::string& name : names) command += " '" + (folder / name).string() + "'";
  command += " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return Expected{};
  Expected expected = readLists(pipe);
  pclose(pipe);
  return expected;
}
#endif

std::map<std::string, int> countByType(const std::vector<std::string>& lists) {
  std::map<std::string, int> counts;
  for (const std::string& list : lists) ++counts[list.substr(0, list.find('|'))];
  return counts;
}

std::string describe(const std::map<std::string, int>& counts) {
  std::string out;
  for (const auto& [type, n] : counts) out += type + " " + std::to_string(n) + "  ";
  return out;
}

class SamplesTest : public DxfImportTest {};

TEST_F(SamplesTest, MatchAnIndependentReader) {
  const std::filesystem::path folder = testing_support::sharedDir() / "dxf-samples";
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "the shared DXF samples are not at " << folder;
  const std::vector<std::string> names = textSamples(folder);
  ASSERT_FALSE(names.empty()) << "no samples listed in " << folder / "MANIFEST.tsv";
  const Expected expected = runIndependentReader(folder, names);
  ASSERT_FALSE(expected.lists.empty())
      << "/usr/bin/python3 with ezdxf (Debian's python3-ezdxf) did not run";
  setListPrecision(12);
  int compared = 0;
  for (const std::string& name : names) {
    auto skipped = expected.skipped.find(name);
    if (skipped != expected.skipped.end()) {
      std::printf("ezdxf cannot read %s\n", skipped->second.c_str());
      continue;
    }
    auto want = expected.lists.find(name);
    ASSERT_NE(want, expected.lists.end()) << name << ": no answer from the independent reader";
    forget();
    importPath((folder / name).wstring());
    std::vector<std::string> got = lists();
    std::vector<std::string> wanted = want->second;
    std::sort(got.begin(), got.end());
    std::sort(wanted.begin(), wanted.end());
    ++compared;
    if (got == wanted) continue;
    std::vector<std::string> missing, extra;
    std::set_difference(wanted.begin(), wanted.end(), got.begin(), got.end(),
                        std::back_inserter(missing));
    std::set_difference(got.begin(), got.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(extra));
    std::string detail;
    for (std::size_t i = 0; i < std::min<std::size_t>(missing.size(), 5); ++i)
      detail += "\n  missing: " + missing[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(extra.size(), 5); ++i)
      detail += "\n  extra:   " + extra[i];
    ADD_FAILURE() << name << "\n  expected: " << describe(countByType(wanted))
                  << "\n  sent:     " << describe(countByType(got)) << detail;
  }
  EXPECT_GE(compared, static_cast<int>(names.size()) - 6) << "too few samples compared";
}

}  // namespace
