// Splitting a command line into program words: blanks separate, double
// quotes group and are removed, nothing else is special.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/processes.h"

namespace {

TEST(CommandWords, BlanksSeparateAndQuotesGroup) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog \t a  ", {"prog", "a"}},
      {"prog \"a  b\" c", {"prog", "a  b", "c"}},
      {"x\"y z\"w", {"xy zw"}},
      {"prog \"\" end", {"prog", "", "end"}},
      {"prog \"unclosed  tail", {"prog", "unclosed  tail"}},
      {"a\\b 'c d' $HOME;|&", {"a\\b", "'c", "d'", "$HOME;|&"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(host::split_command_words(c.line), c.words) << c.line;
}

}  // namespace
