#include "water/WaterHeightText.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Messages.h"

namespace tidora {
namespace {

struct NumberCase {
  const char* name;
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
    ::testing::Values(NumberCase{"Zero", "0", true}, NumberCase{"Decimal", "0.2", true},
                      NumberCase{"Negative", "-12.5", true}, NumberCase{"PlusSign", "+3", true},
                      NumberCase{"NoIntegerPart", ".5", true},
                      NumberCase{"NoFraction", "5.", true}, NumberCase{"Exponent", "1e3", true},
                      NumberCase{"NegativeExponent", "2.5E-2", true},
                      NumberCase{"SpacesAround", "  7  ", true}, NumberCase{"Empty", "", false},
                      NumberCase{"OnlySpaces", "   ", false},
                      NumberCase{"DecimalComma", "0,2", false},
                      NumberCase{"OnlyAPoint", ".", false}, NumberCase{"OnlyASign", "-", false},
                      NumberCase{"TwoPoints", "1.2.3", false},
                      NumberCase{"ExponentWithoutDigits", "1e", false},
                      NumberCase{"ExponentWithoutNumber", "e5", false},
                      NumberCase{"TwoNumbers", "1 2", false},
                      NumberCase{"Letters", "abc", false}, NumberCase{"Unit", "0.2m", false},
                      NumberCase{"TwoSigns", "--1", false}, NumberCase{"Tab", "\t1", false}),
    [](const auto& info) {
      return (info.param.readable ? "Readable" : "Unreadable") + std::string(info.param.name);
    });

struct MessageCase {
  const char* name;
  const char* waterHeight;
  const char* waveHeight;
  std::vector<std::string> saying;
  std::vector<std::string> notSaying;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class UnreadableHeightsTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(UnreadableHeightsTest, NamesTheWrongFieldsAndWhatToType) {
  const MessageCase& c = GetParam();
  const std::string message = UnreadableHeights(c.waterHeight, IsReadableNumber(c.waterHeight),
                                                c.waveHeight, IsReadableNumber(c.waveHeight));
  for (const std::string& part : c.saying) {
    EXPECT_NE(message.find(part), std::string::npos) << part << " in:\n" << message;
  }
  for (const std::string& part : c.notSaying) {
    EXPECT_EQ(message.find(part), std::string::npos) << part << " in:\n" << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UnreadableHeightsTest,
    ::testing::Values(
        MessageCase{"WaterHeight",
                    "0,2",
                    "0.2",
                    {"Wasserhöhe „0,2“", "0.2 statt 0,2", "Es wurde nichts geschrieben."},
                    {"Wellenhöhe"}},
        MessageCase{"WaveHeight", "1", "", {"Wellenhöhe „“"}, {"Wasserhöhe"}},
        MessageCase{"Both", "a", "b", {"Wasserhöhe „a“", "Wellenhöhe „b“"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tidora
