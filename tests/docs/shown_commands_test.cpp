// SPDX-License-Identifier: MIT
// Every command that the README and the manual pages show with its output is run, and
// what it prints is compared with what the text shows, so that the two cannot drift apart.
// Each command block is a test of its own, named after its file and line; a block marked
// not run (shown_commands.h) is reported as skipped, with its reason.
//
// What a terminal shows is compared: standard error, then standard output (the suite's
// programs write their notices before any output), and "echo $?" the status of the
// command before it, as a shell gives it: that of the pipeline's last command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "programs.h"
#include "run_program.h"
#include "shown_commands.h"

namespace isles::test {

// A block as a failure names it: where it is shown.
void PrintTo(const ShownBlock* block, std::ostream* out) {
  *out << block->file << ":" << block->lineNumber;
}

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> programNames() {
  std::vector<std::string> names;
  for (const Program& program : kPrograms) {
    names.emplace_back(program.name);
  }
  return names;
}

// A document's command blocks, and the files that its "cat FILE" commands show.
struct Document {
  std::vector<ShownBlock> blocks;
  std::map<std::string, std::string> files;
};

struct Documents {
  std::map<std::string, Document> byName;  // the README's and each manual page's
  std::vector<std::string> errors;
};

Document readDocument(const std::filesystem::path& path, std::vector<std::string>& errors) {
  const std::string name = path.filename().string();
  const std::string text = readFile(path);
  Document document{path.extension() == ".md" ? markdownBlocks(name, text, errors)
                                              : roffBlocks(name, text, errors),
                    {}};
  for (const ShownBlock& block : document.blocks) {
    for (const ShownCommand& command : block.commands) {
      const ShownPipeline pipeline = readPipeline(command.line, programNames());
      if (pipeline.kind == ShownPipeline::Kind::showFile) {
        document.files[pipeline.inputFile] = command.output;
      }
    }
  }
  return document;
}

const Documents& documents() {
  static const Documents loaded = [] {
    Documents all;
    std::vector<std::filesystem::path> paths{ISLES_GRID_README};
    for (const auto& entry : std::filesystem::directory_iterator(ISLES_GRID_DOCS_DIR)) {
      if (entry.path().extension() == ".1") {
        paths.push_back(entry.path());
      }
    }
    for (const std::filesystem::path& path : paths) {
      all.byName[path.filename().string()] = readDocument(path, all.errors);
    }
    return all;
  }();
  return loaded;
}

std::vector<const ShownBlock*> allBlocks() {
  std::vector<const ShownBlock*> blocks;
  for (const auto& [name, document] : documents().byName) {
    for (const ShownBlock& block : document.blocks) {
      blocks.push_back(&block);
    }
  }
  return blocks;
}

const char* pathOf(const std::string& name) {
  for (const Program& program : kPrograms) {
    if (name == program.name) {
      return program.path;
    }
  }
  return nullptr;
}

// What a terminal shows of the pipeline, and its status.
struct Shown {
  std::string text;
  int status = 0;
};

Shown run(const ShownPipeline& pipeline, const std::map<std::string, std::string>& files) {
  std::string input = pipeline.input;
  if (!pipeline.inputFile.empty()) {
    const auto file = files.find(pipeline.inputFile);
    if (file == files.end()) {
      ADD_FAILURE() << "'<" << pipeline.inputFile << "': no 'cat " << pipeline.inputFile
                    << "' shows that file";
      return {};
    }
    input = file->second;
  }
  Shown shown;
  for (const std::vector<std::string>& stage : pipeline.stages) {
    const RunResult result = runProgram(
        pathOf(stage[0]), std::vector<std::string>(stage.begin() + 1, stage.end()), input);
    EXPECT_FALSE(result.timedOut) << stage[0];
    EXPECT_EQ(result.signal, 0) << stage[0];
    shown.text += result.err;
    shown.status = result.exitStatus;
    input = result.out;
  }
  if (pipeline.tailLines >= 0) {
    input = lastLines(input, pipeline.tailLines);
    shown.status = 0;  // tail's, the pipeline's last command
  }
  shown.text += input;
  return shown;
}

std::string testName(const testing::TestParamInfo<const ShownBlock*>& info) {
  std::string name = info.param->file + "_line" + std::to_string(info.param->lineNumber);
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      c = '_';
    }
  }
  return name;
}

class ShownCommands : public testing::TestWithParam<const ShownBlock*> {};

TEST_P(ShownCommands, PrintWhatTheTextShows) {
  const ShownBlock& block = *GetParam();
  if (!block.notRun.empty()) {
    GTEST_SKIP() << block.file << ":" << block.lineNumber << ": not run: " << block.notRun;
  }
  int lastStatus = -1;
  for (const ShownCommand& command : block.commands) {
    const testing::ScopedTrace at(block.file.c_str(), command.lineNumber, "$ " + command.line);
    const ShownPipeline pipeline = readPipeline(command.line, programNames());
    ASSERT_EQ(pipeline.refused, "")
        << "a command this test does not run; mend it, or mark its block not run";
    switch (pipeline.kind) {
      case ShownPipeline::Kind::status:
        ASSERT_NE(lastStatus, -1) << "echo $? with no command before it";
        EXPECT_EQ(std::to_string(lastStatus) + "\n", command.output);
        break;
      case ShownPipeline::Kind::showFile:
        break;  // what it shows is the file
      case ShownPipeline::Kind::programs: {
        const Shown shown = run(pipeline, documents().byName.at(block.file).files);
        EXPECT_EQ(shown.text, command.output);
        lastStatus = shown.status;
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, ShownCommands, testing::ValuesIn(allBlocks()), testName);

// The reader is all that stands between a text and what runs: only the suite's programs,
// with the words as a shell would split them, and nothing a shell would do besides.
TEST(ReadPipeline, ReadsTheWordsAsAShellDoesAndRefusesAllElse) {
  const std::vector<std::string> programs = programNames();
  const ShownPipeline piped =
      readPipeline(R"(printf 'a\tb\n' | geoalbion --batch "56.7969, -5.0036" x\ y | tail -n 2)",
                   programs);
  EXPECT_EQ(piped.refused, "");
  EXPECT_EQ(piped.input, "a\tb\n");
  ASSERT_EQ(piped.stages.size(), 1U);
  EXPECT_EQ(piped.stages[0],
            (std::vector<std::string>{"geoalbion", "--batch", "56.7969, -5.0036", "x y"}));
  EXPECT_EQ(piped.tailLines, 2);
  EXPECT_EQ(readPipeline("geoalbion --csv <sites.csv", programs).inputFile, "sites.csv");
  EXPECT_EQ(readPipeline("echo $?", programs).kind, ShownPipeline::Kind::status);
  for (const char* refused : {"geoalbion 1; rm x", "geoalbion $(cat x)", "geoalbion > out",
                              "geoalbion `x`", "geoalbion \"$HOME\"", "geoalbion *",
                              "geoalbion && x", "rm x", "geoalbion | sh", "tail -n 1",
                              "printf '%s' x | geoalbion", "geoalbion 'open",
                              "geoalbion < a < b", "geoalbion | tail -n x"}) {
    EXPECT_NE(readPipeline(refused, programs).refused, "") << refused;
  }
}

// Fails with every mistake in the texts' blocks and marks, each at its line.
TEST(ShownCommandBlocks, AreWellFormed) {
  for (const std::string& error : documents().errors) {
    ADD_FAILURE() << error;
  }
  EXPECT_FALSE(allBlocks().empty()) << "no command shown in " << ISLES_GRID_README;
}

}  // namespace
}  // namespace isles::test
