// Code pages through Windows' own conversion.
#include <windows.h>

#include <cctype>
#include <cstdint>

#include "code_page.h"
#include "text_codec.h"

namespace standin {

CodePageText::~CodePageText() = default;

bool CodePageText::select(std::string_view page) {
  converter_ = nullptr;
  // ANSI_nnnn and DOSnnn name Windows and DOS code pages by their number.
  std::string_view number = codePageNumber(page);
  if (number.empty() || number.size() > 5 || number == "1252") return false;
  unsigned long value = 0;
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  if (!IsValidCodePage(static_cast<UINT>(value))) return false;
  // The page's number, kept in the pointer's room.
  converter_ = reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
  return true;
}

void CodePageText::toUtf8(std::string& value) const {
  if (converter_ == nullptr || value.empty() || validUtf8(value)) return;
  auto page = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(converter_));
  int size = static_cast<int>(value.size());
  int wide = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, value.data(), size, nullptr, 0);
  if (wide <= 0) return;  // not text of that page: Windows-1252 reads it
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, value.data(), size, text.data(), wide);
  value = standin::toUtf8(text);
}

}  // namespace standin
