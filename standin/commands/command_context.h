// What a host command works with while it runs: the evaluator, the answers
// to its prompts (from `command`'s arguments or the input) and helpers to
// make entities on the current layer.
#ifndef NORVALE_STANDIN_COMMANDS_COMMAND_CONTEXT_H
#define NORVALE_STANDIN_COMMANDS_COMMAND_CONTEXT_H

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "answers.h"
#include "drawing.h"
#include "interpreter.h"

namespace standin::commands {

using lisp::Reply;

// A command's answers: a refused one fails the run, as a failure at the
// host's Command: prompt does.
class CommandAnswers : public lisp::AnswerSource {
 public:
  explicit CommandAnswers(lisp::AnswerSource& source) : source_(source) {}
  lisp::Answer next(const std::wstring& prompt, lisp::PromptInput::Until until) override {
    return source_.next(prompt, until);
  }
  bool quiet() const override { return source_.quiet(); }
  void refused() override;

 private:
  lisp::AnswerSource& source_;
};

class CommandContext {
 public:
  CommandContext(lisp::Interpreter& lisp, lisp::AnswerSource& source)
      : lisp_(lisp), source_(source) {}

  lisp::Interpreter& lisp() { return lisp_; }
  // Prompts; `keywords` are the options the prompt offers.
  lisp::Asker asker(const wchar_t* keywords = nullptr, int bits = 0);
  Reply point(const std::wstring& prompt, const wchar_t* keywords = nullptr,
              const Point3* base = nullptr);
  Reply distance(const std::wstring& prompt, const wchar_t* keywords = nullptr,
                 const Point3* base = nullptr, int bits = 0);
  Reply angle(const std::wstring& prompt, const Point3* base = nullptr);
  Reply keyword(const std::wstring& prompt, const wchar_t* keywords);
  Reply text(const std::wstring& prompt, bool spaces = false);
  std::vector<std::uint32_t> selection();
  void say(const std::wstring& line);
  // A message of the command's refusing what it was asked: the run fails.
  void refuse(const std::wstring& line);

 private:
  lisp::Interpreter& lisp_;
  CommandAnswers source_;
};

using CommandFunction = void (*)(CommandContext&);

// Entities of the commands, on the current layer (CLAYER) with colour and
// linetype by layer; false when the drawing refused one.
struct Group {
  int code;
  lisp::ValuePtr value;
};
Group pointGroup(int code, const Point3& p);
Group realGroup(int code, double value);
Group intGroup(int code, int value);
Group textGroup(int code, const std::wstring& value);
bool makeEntity(const wchar_t* type, const std::vector<Group>& groups);
// A polyline; widths per vertex (start, end), and the bulge of the segment
// each vertex starts (none: straight).
bool makePolyline(const std::vector<Point3>& points,
                  const std::vector<std::pair<double, double>>& widths, bool closed,
                  const std::vector<double>& bulges = {});

std::wstring currentLayer();
void setCurrentLayer(const std::wstring& name);
std::wstring formatNumber(double value);  // 4 decimals, as the host shows defaults
// A colour as typed: 1 to 255, or RED ... WHITE in any case.
std::optional<std::int16_t> colourNumber(const std::wstring& text);

// What the console lends the commands: where QSAVE writes, and how QUIT
// leaves.
struct CommandHooks {
  std::filesystem::path savePath;  // empty: the drawing has no file name
  std::function<void()> quit;
};
CommandHooks& commandHooks();

}  // namespace standin::commands

#endif
