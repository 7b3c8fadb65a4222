// Standard input's lines gathered into forms: what reaches the reader, and
// how much of it, however many lines a form spans.
#include "form_gatherer.h"

#include <gtest/gtest.h>

#include <vector>

#include "reader.h"

namespace {

using standin::lisp::Reader;

// Reads as the console does, keeping the texts of the forms read and a count
// of the characters handed to the reader.
struct Recorder {
  std::vector<std::wstring> forms;
  std::vector<std::wstring> errors;
  std::size_t charactersRead = 0;

  std::size_t run(std::wstring_view text, bool final) {
    charactersRead += text.size();
    Reader reader(text);
    for (;;) {
      Reader::Result next = reader.next();
      std::wstring_view form = text.substr(next.begin, next.end - next.begin);
      switch (next.status) {
        case Reader::Status::End:
          return text.size();
        case Reader::Status::Form:
          forms.emplace_back(form);
          break;
        case Reader::Status::Incomplete:
          if (!final) return next.begin;
          errors.push_back(next.error);
          return text.size();
        case Reader::Status::Error:
          errors.push_back(next.error);
          break;
      }
    }
  }
};

console::FormGatherer gatherer(Recorder& r) {
  return console::FormGatherer(
      [&r](std::wstring_view text, bool final) { return r.run(text, final); });
}

// A form is run as soon as its last line arrives, and not before.
TEST(FormGathererTest, RunsEachFormWhenItsLastLineArrives) {
  struct Case {
    std::vector<std::wstring> lines;
    std::vector<std::size_t> formsAfterEachLine;
    std::vector<std::wstring> forms;
    std::vector<std::wstring> errors;  // after finish
  } cases[] = {
      {{L"(+ 1", L" 2) (princ \"x\")", L"(car"},
       {0, 2, 2},
       {L"(+ 1\n 2)", L"(princ \"x\")"},
       {L"malformed list on input"}},
      {{L"5 (car", L"x)"}, {1, 2}, {L"5", L"(car\nx)"}, {}},
      {{L"\"a", L"b\" 'x"}, {0, 2}, {L"\"a\nb\"", L"'x"}, {}},
      {{L"'", L"y"}, {0, 1}, {L"'\ny"}, {}},
      {{L"(a ; )", L")"}, {0, 1}, {L"(a ; )\n)"}, {}},
      {{L"(a \"(\" \\", L")"}, {0, 1}, {L"(a \"(\" \\\n)"}, {}},
      {{L";| (", L"|; 7"}, {0, 1}, {L"7"}, {}},
      {{L"(s \"\\\"\" ", L")"}, {0, 1}, {L"(s \"\\\"\" \n)"}, {}},
      {{L") 3"}, {1}, {L"3"}, {L"extra right paren on input"}},
      {{L"\"open"}, {0}, {}, {L"malformed string on input"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    console::FormGatherer forms = gatherer(r);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      forms.addLine(c.lines[i]);
      EXPECT_EQ(r.forms.size(), c.formsAfterEachLine[i]) << c.lines[0] << " line " << i;
    }
    forms.finish();
    EXPECT_EQ(r.forms, c.forms) << c.lines[0];
    EXPECT_EQ(r.errors, c.errors) << c.lines[0];
    EXPECT_FALSE(forms.pending());
  }
}

// A form is pending (the prompt shows the continuation) only while one is
// open: not after blank lines or comments.
TEST(FormGathererTest, PendingOnlyWhileAFormIsOpen) {
  struct Case {
    std::vector<std::wstring> lines;
    std::vector<bool> pendingAfterEachLine;
  } cases[] = {
      {{L"", L"   ", L"; a note", L";| a block |;"}, {false, false, false, false}},
      {{L";| open", L"still |;"}, {true, false}},
      {{L"(a", L"; note )", L")"}, {true, true, false}},
      {{L"'", L"x"}, {true, false}},
      {{L"\"a", L"\""}, {true, false}},
  };
  for (const Case& c : cases) {
    Recorder r;
    console::FormGatherer forms = gatherer(r);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      forms.addLine(c.lines[i]);
      EXPECT_EQ(forms.pending(), c.pendingAfterEachLine[i]) << c.lines[0] << " line " << i;
    }
  }
}

TEST(FormGathererTest, DiscardDropsTheFormBeingTyped) {
  Recorder r;
  console::FormGatherer forms = gatherer(r);
  forms.addLine(L"(while");
  EXPECT_TRUE(forms.pending());
  forms.discard();
  EXPECT_FALSE(forms.pending());
  forms.addLine(L"(+ 1 2)");
  forms.finish();
  EXPECT_EQ(r.forms, std::vector<std::wstring>{L"(+ 1 2)"});
  EXPECT_TRUE(r.errors.empty());
}

// One form over many lines is read a bounded number of times, not once per
// line: the reader sees each character at most a few times.
TEST(FormGathererTest, ReadsAFormOverManyLinesInLinearWork) {
  for (const wchar_t* line : {L"  1", L"  \"s\" ; note", L"  (x)", L"'q"}) {
    Recorder r;
    console::FormGatherer forms = gatherer(r);
    std::size_t total = 0;
    forms.addLine(L"(list");
    for (int i = 0; i < 10000; ++i) {
      forms.addLine(line);
      total += std::wstring_view(line).size() + 1;
    }
    forms.addLine(L")");
    forms.finish();
    ASSERT_EQ(r.forms.size(), 1u) << line;
    EXPECT_LE(r.charactersRead, 3 * total) << line;
  }
}

}  // namespace
