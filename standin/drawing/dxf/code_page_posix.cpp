// Code pages through iconv: ANSI_nnnn and DOSnnn opened as CPnnnn, and a value converted only
// when it is not valid UTF-8 already.
#include <iconv.h>

#include <cctype>

#include "code_page.h"
#include "text_codec.h"

namespace standin {
namespace {

iconv_t descriptor(void* p) { return static_cast<iconv_t>(p); }

}  // namespace

CodePageText::~CodePageText() {
  if (converter_ != nullptr) iconv_close(descriptor(converter_));
}

bool CodePageText::select(std::string_view page) {
  if (converter_ != nullptr) iconv_close(descriptor(converter_));
  converter_ = nullptr;
  // ANSI_nnnn and DOSnnn name Windows and DOS code pages by their number.
  std::string_view number = codePageNumber(page);
  if (number.empty() || number.size() > 5 || number == "1252") return false;
  for (char c : number)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  std::string name = "CP" + std::string(number);
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  converter_ = cd;
  return true;
}

void CodePageText::toUtf8(std::string& value) const {
  if (converter_ == nullptr || validUtf8(value)) return;
  iconv_t cd = descriptor(converter_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state per value
  std::string out(value.size() * 4 + 8, '\0');
  char* in = value.data();
  std::size_t inLeft = value.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<std::size_t>(-1) ||
      iconv(cd, nullptr, nullptr, &to, &toLeft) == static_cast<std::size_t>(-1))
    return;  // not text of that page: Windows-1252 reads it
  out.resize(out.size() - toLeft);
  value = std::move(out);
}

}  // namespace standin
