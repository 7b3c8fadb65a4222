// Text values of DXF files written in a code page other than the
// Windows-1252 that the text decoder reads by itself ($DWGCODEPAGE of
// releases before 2007, whose files are not UTF-8).
#ifndef NORVALE_STANDIN_CODE_PAGE_H
#define NORVALE_STANDIN_CODE_PAGE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

// The number of a code page named ANSI_nnnn or DOSnnn, in any case as the
// host reads them ("dos932" too); empty for any other name.
inline std::string_view codePageNumber(std::string_view page) {
  auto startsWith = [&](std::string_view prefix) {
    if (page.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = page[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (startsWith("ANSI_")) return page.substr(5);
  if (startsWith("DOS")) return page.substr(3);
  return {};
}

class CodePageText {
 public:
  CodePageText() = default;
  ~CodePageText();
  CodePageText(const CodePageText&) = delete;
  CodePageText& operator=(const CodePageText&) = delete;

  // Takes $DWGCODEPAGE's value ("ANSI_1251", "DOS850"). False, and values
  // then left as they are, for Windows-1252 and for a page not known here.
  bool select(std::string_view page);
  // A value that is not UTF-8 already, as UTF-8 read in the selected page;
  // left as it is where the page does not read it.
  void toUtf8(std::string& value) const;

 private:
  void* converter_ = nullptr;  // an iconv descriptor
};

}  // namespace standin

#endif
