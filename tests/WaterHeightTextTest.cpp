#include "water/WaterHeightText.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

struct NumberCase {
  const char* text;
  bool readable;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << "\"" << c.text << "\""; }

class ReadableNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadableNumberTest, AcceptsOnlyWhatTheGameReadsAsOneNumber) {
  EXPECT_EQ(IsReadableNumber(GetParam().text), GetParam().readable)
      << "„" << GetParam().text << "“";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableNumberTest,
    ::testing::Values(NumberCase{"0", true}, NumberCase{"0.2", true},
                      NumberCase{"-12.5", true}, NumberCase{"+3", true},
                      NumberCase{".5", true}, NumberCase{"5.", true},
                      NumberCase{"1e3", true}, NumberCase{"2.5E-2", true},
                      NumberCase{"  7  ", true}, NumberCase{"", false},
                      NumberCase{"   ", false}, NumberCase{"0,2", false},
                      NumberCase{".", false}, NumberCase{"-", false},
                      NumberCase{"1.2.3", false}, NumberCase{"1e", false},
                      NumberCase{"e5", false}, NumberCase{"1 2", false},
                      NumberCase{"abc", false}, NumberCase{"0.2m", false},
                      NumberCase{"--1", false}, NumberCase{"\t1", false}),
    [](const auto& info) {
      return (info.param.readable ? "Readable" : "Unreadable") + std::to_string(info.index);
    });

TEST(UnreadableHeightMessageTest, NamesTheWrongFieldsAndWhatToType) {
  EXPECT_FALSE(UnreadableHeightMessage("0", "0.2"));

  const auto water = UnreadableHeightMessage("0,2", "0.2");
  ASSERT_TRUE(water);
  EXPECT_NE(water->find("Wasserhöhe „0,2“"), std::string::npos) << *water;
  EXPECT_EQ(water->find("Wellenhöhe"), std::string::npos) << *water;
  EXPECT_NE(water->find("0.2 statt 0,2"), std::string::npos) << *water;
  EXPECT_NE(water->find("Es wurde nichts geschrieben."), std::string::npos) << *water;

  const auto wave = UnreadableHeightMessage("1", "");
  ASSERT_TRUE(wave);
  EXPECT_NE(wave->find("Wellenhöhe „“"), std::string::npos) << *wave;
  EXPECT_EQ(wave->find("Wasserhöhe"), std::string::npos) << *wave;

  const auto both = UnreadableHeightMessage("a", "b");
  ASSERT_TRUE(both);
  EXPECT_NE(both->find("Wasserhöhe „a“"), std::string::npos) << *both;
  EXPECT_NE(both->find("Wellenhöhe „b“"), std::string::npos) << *both;
}

}  // namespace
}  // namespace tidora
