// Answers to prompts, typed or handed over by `command`, and what the
// prompts make of them: points (with object-snap overrides), distances,
// angles, numbers, keywords and selections, each with the host's retry
// text for an answer it cannot take. The get functions and the host's
// commands ask through these.
#ifndef NORVALE_STANDIN_LISP_ANSWERS_H
#define NORVALE_STANDIN_LISP_ANSWERS_H

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "answer_parsing.h"
#include "interpreter.h"
#include "prompt_input.h"
#include "value.h"

namespace standin::lisp {

// The longest text answer the command line takes.
constexpr std::size_t kLongestAnswer = 2048;

// One answer: a value `command` was given (a point list, a number, an
// entity name, a selection set) or a text.
struct Answer {
  ValuePtr value;
  std::wstring text;
  bool isText = true;
};

class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  virtual Answer next(const std::wstring& prompt, PromptInput::Until until) = 0;
  // Whether the command line stays silent: commands run by LISP with
  // CMDECHO 0 show neither their prompts nor their messages.
  virtual bool quiet() const { return false; }
  // An answer was refused with the prompt's retry text.
  virtual void refused() {}
};

// The input itself: a LISP form or !SYMBOL typed as an answer is
// evaluated and its value is the answer.
class TypedAnswers : public AnswerSource {
 public:
  explicit TypedAnswers(Interpreter& lisp) : lisp_(lisp) {}
  Answer next(const std::wstring& prompt, PromptInput::Until until) override;

 private:
  Interpreter& lisp_;
};

// initget's rules, kept for the next prompt only.
enum InputBits : int {
  kNoNull = 1,
  kNoZero = 2,
  kNoNegative = 4,
  kFlat = 64,  // getdist: distances in the plane
  kAnyInput = 128
};
struct InputRules {
  int bits = 0;
  Keywords keywords;
};
void setInputRules(InputRules rules);
InputRules takeInputRules();

// What a prompt gave: nothing (Enter), a value of the prompt's kind, or a
// keyword or arbitrary text (a string).
struct Reply {
  enum class Kind { None, Point, Number, Text, Value } kind = Kind::None;
  Point3 point;
  double number = 0;
  std::wstring text;
  ValuePtr value;  // an entity name or selection set handed over
};

// How "Select objects:" takes its answers: ssget's ":S", "+.", ":E".
struct SelectionRules {
  std::wstring prompt = L"Select objects: ";
  bool single = false;      // ends after the first answer that selects
  bool pointsOnly = false;  // picks only, no windows or other options
  bool everything = false;  // a pick takes all within the pick box
};

class Asker {
 public:
  Asker(Interpreter& lisp, AnswerSource& source, InputRules rules = {})
      : lisp_(lisp), source_(source), rules_(std::move(rules)) {}

  Reply point(const std::wstring& prompt, const Point3* base = nullptr);
  Reply distance(const std::wstring& prompt, const Point3* base = nullptr);
  // How a typed angle is taken and the answer given: the commands' own
  // angles from the east; getorient's typed from ANGBASE in ANGDIR's
  // direction, answered from the east; getangle's the same, answered from
  // ANGBASE.
  enum class AngleFrom { East, Orientation, Rotation };
  Reply angle(const std::wstring& prompt, const Point3* base = nullptr,
              AngleFrom from = AngleFrom::East);
  Reply integer(const std::wstring& prompt);
  Reply real(const std::wstring& prompt);
  Reply keyword(const std::wstring& prompt);
  Reply text(const std::wstring& prompt, bool spaces);
  // "Select objects:" until Enter: model-space positions, none when empty.
  std::vector<std::uint32_t> selection(const std::wstring& prompt = L"Select objects: ");
  std::vector<std::uint32_t> selection(const SelectionRules& rules);
  // A single pick: the entity nearest to the point answered.
  struct Pick {
    std::optional<std::uint32_t> index;
    Point3 point;
    Reply reply;  // Enter or a keyword
  };
  Pick pick(const std::wstring& prompt);

  AnswerSource& source() { return source_; }

 private:
  Answer ask(const std::wstring& prompt, PromptInput::Until until = PromptInput::Until::Space);
  // A point from an answer, object-snap overrides followed.
  std::optional<Point3> pointOf(const Answer& answer, const std::wstring& prompt);
  // Keyword or arbitrary text; nullopt when neither.
  std::optional<Reply> otherwise(const Answer& answer);
  bool refuse(double value, bool integerPrompt);
  // The retry loop of integer and real: Enter, a number, or another answer.
  Reply number(const std::wstring& prompt, const wchar_t* invalid, bool integerPrompt,
               std::optional<double> (*numberOf)(const Answer&));
  void retry(const wchar_t* text);
  // The corners or vertices a window, polygon or fence option asks for;
  // empty when the answers stop short.
  std::vector<Point3> selectionShape(const std::wstring& word);

  Interpreter& lisp_;
  AnswerSource& source_;
  InputRules rules_;
};

// Points as LISP has them: (x y z) of reals; a list of two or three
// numbers is a point.
ValuePtr pointValue(const Point3& p);
std::optional<Point3> pointFrom(const ValuePtr& value);
Point3 lastPoint();
void setLastPoint(const Point3& p);
// PICKBOX, the pick aperture in drawing units.
double pickAperture();

// The previous selection ("P") and the selection sets LISP sees.
std::vector<std::uint32_t>& previousSelection();
ValuePtr selectionValue(std::vector<std::uint32_t> entities);

}  // namespace standin::lisp

#endif
