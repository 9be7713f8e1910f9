// zr480 run --keys-file: a lesson file replays on the demo calculator exactly as the same
// clicks given with --key, including the state file it names; a bad line is FILE:LINE.
#include <gtest/gtest.h>

#include "tests/tools/ToolTestSupport.h"

namespace pebblecast::zr480::tools::test {
namespace {

// These options are appended after every run's own options: a 2500 ms run that prints the LCD and
// the JSON report, so both outputs can be compared whole.
const std::vector<std::string> kOutput = {"--until-ms", "2500", "--lcd", "--json"};

// The arguments are built in this order: run, the demo image, the test's options, then kOutput.
CommandResult RunDemo(std::vector<std::string> options) {
    std::vector<std::string> args = {"run", DEMO_IMAGE};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), kOutput.begin(), kOutput.end());
    return RunZr480(args);
}

// Worked pacing at 150 ms: the comment line and the empty line add no click, "n/d x1" is one click
// and "up x2" two. That gives ten clicks at 150, 300, …, 1500 ms, the same times as the --key
// list.
TEST(KeysFile, GivesTheSameRunAsTheSameKeyOptions) {
    ScratchDir dir;
    const std::string lesson = dir.Write("fraction.txt",
                                         "# 1/2 + 1/3, puis on remonte\n1\nn/d\n2\n+\n\n1\nn/d x1\n"
                                         "3\n=\nup x2\n");
    const CommandResult fromFile = RunDemo({"--keys-file", lesson, "--key-pace", "150"});
    const CommandResult fromKeys =
        RunDemo({"--key", "1@150",  "--key", "n/d@300", "--key",   "2@450",  "--key",
                 "+@600", "--key",  "1@750", "--key",   "n/d@900", "--key",  "3@1050",
                 "--key", "=@1200", "--key", "up@1350", "--key",   "up@1500"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    ASSERT_EQ(fromKeys.status, 0) << fromKeys.err;
    EXPECT_EQ(fromFile.out, fromKeys.out);
    // The display did change: the run is not of a calculator that saw no key.
    EXPECT_NE(fromFile.out, RunDemo({}).out);
}

// The state file is written beside the lesson, and `@state` names it without a folder, so the name
// is found relative to the lesson file. With pace 200, "6" falls at 200 ms and "=" at 400 ms,
// matching the --state-in run.
TEST(KeysFile, StartsFromTheStateFileItNames) {
    ScratchDir dir;
    const std::string state = (dir / "after7.QuillonState").string();
    ASSERT_EQ(RunZr480({"run", DEMO_IMAGE, "--until-ms", "1500", "--key", "7@600", "--key", "x@800",
                        "--state-out", state})
                  .status,
              0);
    const std::string lesson = dir.Write("lesson.txt", "@state after7.QuillonState\n6\n=\n");
    const CommandResult fromFile = RunDemo({"--keys-file", lesson, "--key-pace", "200"});
    const CommandResult fromKeys =
        RunDemo({"--state-in", state, "--key", "6@200", "--key", "=@400"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromKeys.out);
}

TEST(KeysFile, BadLineIsFileColonLineWithStatusTwo) {
    ScratchDir dir;
    const std::string lesson = dir.Write("bad.txt", "1\n\n+\nplus\n");
    const CommandResult result = RunDemo({"--keys-file", lesson});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind(lesson + ":4: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("« plus »"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(RunDemo({"--keys-file", (dir / "missing.txt").string()}).status, 2);
}

}  // namespace
}  // namespace pebblecast::zr480::tools::test
