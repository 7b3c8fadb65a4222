// Values counted in place: a value goes with its last reference and not
// before, even when what replaces a reference lives inside the value it
// held; WeakValuePtr follows a value without keeping it.
#include "value.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using standin::lisp::as;
using standin::lisp::Cons;
using standin::lisp::Kind;
using standin::lisp::newValue;
using standin::lisp::Shared;
using standin::lisp::Value;
using standin::lisp::ValuePtr;
using standin::lisp::WeakValuePtr;

// Tells when it goes.
struct Tracked : Value {
  explicit Tracked(int& gone) : Value(Kind::Integer), gone_(gone) {}
  ~Tracked() override { ++gone_; }
  int& gone_;
};

TEST(ValueCountTest, AValueGoesWithItsLastReference) {
  int gone = 0;
  ValuePtr first = newValue<Tracked>(gone);
  ValuePtr second = first;
  Shared<const Tracked> typed(static_cast<const Tracked*>(first.get()));
  first.reset();
  second = nullptr;
  EXPECT_EQ(gone, 0);
  ValuePtr moved = std::move(typed);
  EXPECT_FALSE(typed);
  ValuePtr& same = moved;
  moved = std::move(same);  // a move onto itself keeps the value
  EXPECT_EQ(gone, 0);
  moved = ValuePtr();
  EXPECT_EQ(gone, 1);
}

TEST(ValueCountTest, ATailTakenFromTheListItHeldStays) {
  int gone = 0;
  auto list = [&] {
    return standin::lisp::cons(newValue<Tracked>(gone), standin::lisp::cons(nullptr, nullptr));
  };
  ValuePtr copied = list();
  copied = as<Cons>(copied).cdr;
  ValuePtr moved = list();
  moved = std::move(as<Cons>(moved).cdr);
  EXPECT_EQ(gone, 2);  // both heads
  ASSERT_TRUE(standin::lisp::is(copied, Kind::Cons));
  ASSERT_TRUE(standin::lisp::is(moved, Kind::Cons));
  EXPECT_FALSE(as<Cons>(copied).car);
  EXPECT_FALSE(as<Cons>(moved).car);
}

TEST(ValueCountTest, WeakPointersFollowAValueUntilItGoes) {
  int gone = 0;
  ValuePtr held = newValue<Tracked>(gone);
  WeakValuePtr one = held;
  WeakValuePtr two = held;
  EXPECT_EQ(one.lock(), held);
  EXPECT_FALSE(two.expired());
  {
    WeakValuePtr passing = held;  // goes first: the others still follow
  }
  EXPECT_EQ(two.lock(), held);
  held.reset();
  EXPECT_EQ(gone, 1);
  EXPECT_TRUE(one.expired());
  EXPECT_FALSE(two.lock());
  EXPECT_TRUE(WeakValuePtr().expired());
}

TEST(ValueCountTest, AValueFollowedAgainAfterItsWeakPointersWent) {
  int gone = 0;
  ValuePtr held = newValue<Tracked>(gone);
  { WeakValuePtr earlier = held; }
  WeakValuePtr later = held;
  EXPECT_EQ(later.lock(), held);
  held.reset();
  EXPECT_TRUE(later.expired());
}

}  // namespace
