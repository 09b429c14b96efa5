#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordedBoxes.h"

namespace tidora::testing {

// `text` holds every one of `parts`.
inline void ExpectSaying(const std::string& text, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    EXPECT_NE(text.find(part), std::string::npos) << "missing „" << part << "“ in:\n" << text;
  }
}

// Exactly one box was shown, an error box whose prompt holds every one of
// `parts`.
inline void ExpectOneErrorSaying(const RecordedBoxes& boxes, const std::vector<std::string>& parts) {
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, BoxKind::kError);
  EXPECT_EQ(boxes.shown[0].title, "Fehler");
  ExpectSaying(boxes.shown[0].prompt, parts);
}

}  // namespace tidora::testing
