// SPDX-License-Identifier: MIT
#include "shown_commands.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "roff_text.h"
#include "text_lines.h"

namespace isles::test {

namespace {

// A line with its one-based number in the whole document. The number travels with the text because
// roffBlocks leaves some lines out, so a position in the vector would not give the line to name in
// an error.
struct NumberedLine {
  int number;
  std::string text;
};

// Only blanks and tabs are cut. A text of nothing else returns empty here, before the subtraction
// below, which needs a first character to count from.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string where(const std::string& file, int line) {
  return file + ":" + std::to_string(line) + ": ";
}

// The reason a mark line gives, between `lead` and `end`; empty when the line is no mark.
// A mark without a reason is an error.
std::string markReason(const std::string& line, std::string_view lead, std::string_view end,
                       const std::string& at, std::vector<std::string>& errors) {
  const std::string text = trimmed(line);
  // The length test keeps the subtraction in the next step from wrapping should `lead` and `end`
  // ever overlap in a short line. Roff marks pass an empty `end`, which every line ends with.
  if (!text.starts_with(lead) || !text.ends_with(end) || text.size() < lead.size() + end.size()) {
    return {};
  }
  std::string reason = trimmed(std::string_view(text).substr(
      lead.size(), text.size() - lead.size() - end.size()));
  if (reason.empty()) {
    errors.push_back(at + "a block marked not run says why after the colon");
    return "(no reason given)";
  }
  return reason;
}

// The commands of a block's lines: each "$ " line and its continuations, then the lines
// up to the next. False when the block holds none.
bool readCommands(const std::string& file, const std::vector<NumberedLine>& lines,
                  ShownBlock& block, std::vector<std::string>& errors) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    if (text.starts_with("$ ")) {
      ShownCommand command{text.substr(2), {}, lines[i].number};
      // A continued line is taken whatever it begins with, and ++i keeps it from being read again
      // as output. "$ geoalbion \" followed by "  --csv" loses the backslash and becomes
      // "geoalbion  --csv"; the doubled blank is harmless, since the tokenizer ends a word only
      // once. A "|" stays, as it is part of the pipeline.
      while ((command.line.ends_with('|') || command.line.ends_with('\\')) &&
             i + 1 < lines.size()) {
        if (command.line.ends_with('\\')) {
          command.line.pop_back();
        }
        command.line += ' ';
        command.line += trimmed(lines[++i].text);
      }
      block.commands.push_back(std::move(command));
    } else if (!block.commands.empty()) {
      block.commands.back().output += text + "\n";
    } else if (std::ranges::any_of(lines, [](const NumberedLine& l) {
                 return l.text.starts_with("$ ");
               })) {
      errors.push_back(where(file, lines[i].number) + "output shown before any command");
      return false;
    }
  }
  return !block.commands.empty();
}

// Adds the block of `lines`, which begins at line `start`, when it holds a command.
void addBlock(const std::string& file, int start, const std::string& notRun,
              const std::vector<NumberedLine>& lines, std::vector<ShownBlock>& blocks,
              std::vector<std::string>& errors) {
  ShownBlock block{file, start, notRun, {}};
  // A block without commands is dropped silently unless it was marked, since a mark is only of use
  // before commands.
  if (readCommands(file, lines, block, errors)) {
    blocks.push_back(std::move(block));
  } else if (!notRun.empty()) {
    errors.push_back(where(file, start) + "a block marked not run shows no command");
  }
}

}  // namespace

std::vector<ShownBlock> markdownBlocks(const std::string& file, std::string_view text,
                                       std::vector<std::string>& errors) {
  std::vector<ShownBlock> blocks;
  const std::vector<std::string> lines = linesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An opening fence may carry a language name after the backquotes, but only a line of exactly
    // three closes it. The inner loop leaves `i` on the closing fence, so the outer ++i steps past
    // it and it is not taken for the next opening. A block never closed runs to the end of the
    // text.
    if (!lines[i].starts_with("```")) {
      continue;
    }
    const int start = static_cast<int>(i) + 1;
    const std::string notRun =
        i == 0 ? std::string()
               : markReason(lines[i - 1], "<!-- not run:", "-->", where(file, start - 1), errors);
    std::vector<NumberedLine> inside;
    for (++i; i < lines.size() && lines[i] != "```"; ++i) {
      inside.push_back({static_cast<int>(i) + 1, lines[i]});
    }
    addBlock(file, start, notRun, inside, blocks, errors);
  }
  return blocks;
}

std::vector<ShownBlock> roffBlocks(const std::string& file, std::string_view text,
                                   std::vector<std::string>& errors) {
  std::vector<ShownBlock> blocks;
  const std::vector<std::string> lines = linesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != ".EX") {
      continue;
    }
    const int start = static_cast<int>(i) + 1;
    const std::string notRun =
        i == 0 ? std::string()
               : markReason(lines[i - 1], ".\\\" not run:", "", where(file, start - 1), errors);
    std::vector<NumberedLine> inside;
    for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
      const int number = static_cast<int>(i) + 1;
      // This looks at the raw line, before escapes are replaced, so text written "\&.x" is not
      // taken for a request although it prints as ".x". After an error the reading goes on, so
      // that one pass reports the mistakes of the whole page.
      if (lines[i].starts_with('.') || lines[i].starts_with('\'')) {
        errors.push_back(where(file, number) + "a request inside an example: " + lines[i]);
        continue;
      }
      RoffText shown = unescapedRoff(lines[i]);
      if (!shown.unknown.empty()) {
        errors.push_back(where(file, number) + "an escape not known here: " + shown.unknown);
      }
      inside.push_back({number, std::move(shown.text)});
    }
    addBlock(file, start, notRun, inside, blocks, errors);
  }
  return blocks;
}

namespace {

// The words and operators of a command line.
struct Token {
  // The kind must be asked, not the text: quotes are gone by now, so a quoted "|" is a word, while
  // pipe and input tokens have empty text.
  enum class Kind { word, pipe, input };
  Kind kind;
  std::string text;
};

// Characters refused anywhere outside quotes unless a backslash precedes them. "|", "<", the
// quotes and the backslash are missing because take() handles them before it looks here.
constexpr std::string_view kShellSyntax = ";&>()`$*?[]{}";

// What is refused: `c` between quotes, and `what` it is.
std::string quoted(char c, std::string_view what) {
  std::string words = "'";
  words += c;
  words += '\'';
  words += what;
  return words;
}

// Reads a double-quoted word's text from `line` after its opening quote at `at`; false when
// it holds what a shell would expand, or has no closing quote.
bool readDoubleQuoted(std::string_view line, std::size_t& at, std::string& word,
                      std::string& refused) {
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    const char c = line[at];
    // Inside double quotes a backslash vanishes only before these four characters; before any
    // other it stays, so "a\n" keeps both the backslash and the n.
    if (c == '\\' && at + 1 < line.size() &&
        std::string_view("\"\\$`").find(line[at + 1]) != std::string_view::npos) {
      word += line[++at];
    } else if (c == '$' || c == '`') {
      refused = quoted(c, " inside double quotes");
      return false;
    } else {
      word += c;
    }
  }
  if (at == line.size()) {
    refused = "a double quote not closed";
    return false;
  }
  // `at` is left on the closing quote, and the loop in Tokenizer::read steps past it.
  return true;
}

// Reads a command line into tokens, refusing any syntax not taken.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view line) : line_(line) {}

  // The tokens of the line; false, with `refused` said, at any syntax not taken.
  bool read(std::vector<Token>& out, std::string& refused) {
    // Each take() leaves at_ on the last character it used, so this ++at_ moves to the first
    // unread one.
    for (at_ = 0; at_ < line_.size(); ++at_) {
      if (!take(out, refused)) {
        return false;
      }
    }
    // The last word has no blank or operator after it to end it.
    endWord(out);
    return true;
  }

 private:
  bool take(std::vector<Token>& out, std::string& refused) {
    const char c = line_[at_];
    if (c == ' ' || c == '\t') {
      endWord(out);
      return true;
    }
    // Operators end a word without needing blanks, so "a|b" gives word, pipe, word.
    if (c == '|' || c == '<') {
      endWord(out);
      out.push_back({c == '|' ? Token::Kind::pipe : Token::Kind::input, {}});
      return true;
    }
    // Set before the quotes are read, so that '' yields an empty argument instead of nothing.
    // Quoted and plain parts that touch add to the same word: 'a'b is "ab".
    inWord_ = true;
    if (c == '\'') {
      return singleQuoted(refused);
    }
    if (c == '"') {
      return readDoubleQuoted(line_, at_, word_, refused);
    }
    if (c == '\\') {
      return escaped(refused);
    }
    // "#" and "~" are special to a shell only where a word begins, so "a#b" is taken as it stands.
    if (kShellSyntax.find(c) != std::string_view::npos ||
        (word_.empty() && (c == '#' || c == '~'))) {
      refused = quoted(c, " of the shell");
      return false;
    }
    word_ += c;
    return true;
  }

  bool singleQuoted(std::string& refused) {
    const std::size_t close = line_.find('\'', at_ + 1);
    if (close == std::string_view::npos) {
      refused = "a single quote not closed";
      return false;
    }
    word_ += line_.substr(at_ + 1, close - at_ - 1);
    at_ = close;
    return true;
  }

  bool escaped(std::string& refused) {
    if (++at_ == line_.size()) {
      refused = "a backslash at the end";
      return false;
    }
    word_ += line_[at_];
    return true;
  }

  void endWord(std::vector<Token>& out) {
    if (inWord_) {
      out.push_back({Token::Kind::word, word_});
    }
    word_.clear();
    inWord_ = false;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  std::string word_;
  bool inWord_ = false;  // a word is begun, perhaps an empty one ('')
};

// printf's text: its escapes read; false at a directive or an escape not taken.
bool printfText(std::string_view format, std::string& text, std::string& refused) {
  for (std::size_t at = 0; at < format.size(); ++at) {
    const char c = format[at];
    if (c == '%' && at + 1 < format.size() && format[at + 1] == '%') {
      text += '%';
      ++at;
    } else if (c == '%') {
      refused = "printf's directives";
      return false;
    } else if (c == '\\' && at + 1 < format.size()) {
      const char e = format[++at];
      // `from` and `to` pair by position, so an escape added to one needs its character at the
      // same place in the other.
      const std::string_view from = "ntr\\\"'";
      const std::string_view to = "\n\t\r\\\"'";
      const std::size_t which = from.find(e);
      if (which == std::string_view::npos) {
        refused = quoted(e, ", an escape of printf");
        return false;
      }
      text += to[which];
    } else {
      text += c;
    }
  }
  return true;
}

bool isCount(const std::string& word) {
  // At most five digits, so the largest count is 99999 and std::stoi in takeStage cannot overflow
  // or throw.
  return !word.empty() && word.size() < 6 &&
         std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

// Takes one stage's words into `pipeline`, as its first, a middle or its last stage.
bool takeStage(std::vector<std::string> words, bool first, bool last,
               const std::vector<std::string>& programs, ShownPipeline& pipeline) {
  if (words.empty()) {
    pipeline.refused = "an empty stage of the pipeline";
    return false;
  }
  // printf is known only as a first stage with another after it, and tail only as a last stage
  // with another before it. Anywhere else they fall through to the check against `programs`.
  if (first && words[0] == "printf" && !last) {
    if (words.size() != 2) {
      pipeline.refused = "printf with other than its text";
      return false;
    }
    pipeline.printfInput = true;
    return printfText(words[1], pipeline.input, pipeline.refused);
  }
  if (last && !first && words[0] == "tail") {
    if (words.size() != 3 || words[1] != "-n" || !isCount(words[2])) {
      pipeline.refused = "tail other than tail -n N";
      return false;
    }
    pipeline.tailLines = std::stoi(words[2]);
    return true;
  }
  if (std::ranges::find(programs, words[0]) == programs.end()) {
    pipeline.refused = "the command '" + words[0] + "', which is none of the suite's";
    return false;
  }
  pipeline.stages.push_back(std::move(words));
  return true;
}

}  // namespace

ShownPipeline readPipeline(std::string_view line, const std::vector<std::string>& programs) {
  ShownPipeline pipeline;
  // Compared before tokenizing, because the tokenizer would refuse the "$".
  if (trimmed(line) == "echo $?") {
    pipeline.kind = ShownPipeline::Kind::status;
    return pipeline;
  }
  std::vector<Token> read;
  if (!Tokenizer(line).read(read, pipeline.refused)) {
    return pipeline;
  }
  if (read.size() == 2 && read[0].kind == Token::Kind::word && read[0].text == "cat" &&
      read[1].kind == Token::Kind::word) {
    pipeline.kind = ShownPipeline::Kind::showFile;
    pipeline.inputFile = read[1].text;
    return pipeline;
  }
  std::vector<std::string> words;
  bool first = true;
  // The loop runs one step past the last token, so that the end of the line closes the final stage
  // as a pipe would. For "printf x | geoalbion | tail -n 2", eight tokens, takeStage is called at
  // 2, 4 and 8, the last with `last` true. An empty line reaches it with no words and is refused.
  for (std::size_t i = 0; i <= read.size(); ++i) {
    if (i < read.size() && read[i].kind == Token::Kind::word) {
      words.push_back(read[i].text);
    } else if (i < read.size() && read[i].kind == Token::Kind::input) {
      if (!first || !pipeline.inputFile.empty() || i + 1 == read.size() ||
          read[i + 1].kind != Token::Kind::word) {
        pipeline.refused = "'<' other than once, before a file, in the first stage";
        return pipeline;
      }
      pipeline.inputFile = read[++i].text;
    } else {
      if (!takeStage(std::move(words), first, i == read.size(), programs, pipeline)) {
        return pipeline;
      }
      // A moved-from vector has no promised content, so it is cleared before the next stage's
      // words.
      words.clear();
      first = false;
    }
  }
  // Reached with no stages by a line such as "printf x | tail -n 1", whose parts are each accepted
  // but run no program.
  if (pipeline.stages.empty()) {
    pipeline.refused = "no program of the suite";
  } else if (pipeline.printfInput && !pipeline.inputFile.empty()) {
    pipeline.refused = "printf's text and a file both as standard input";
  }
  return pipeline;
}

std::string lastLines(std::string_view text, int lines) {
  if (lines <= 0) {
    return {};
  }
  // From the line feed that ends the text, or its end, back past `lines` line feeds; a
  // last line without its line feed counts as a line.
  std::size_t start = text.ends_with('\n') ? text.size() - 1 : text.size();
  for (int n = 0; n < lines; ++n) {
    // Searching from start - 1 avoids finding the same line feed again, and the test for 0 keeps
    // that from wrapping. For "a\nb\nc\n" and 2 lines, start goes 5, 3, 1, and the text from 2 is
    // "b\nc\n". With fewer lines than asked for, the whole text is returned.
    const std::size_t feed = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
    if (feed == std::string_view::npos) {
      return std::string(text);
    }
    start = feed;
  }
  return std::string(text.substr(start + 1));
}

}  // namespace isles::test
