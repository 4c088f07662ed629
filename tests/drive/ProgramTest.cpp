// The programs as a user starts them.

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

using testing::AllOf;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace
{
// Runs the built programs through a shell in a fresh temporary folder and hands back their exit
// status with their combined output. Drive and WhileTheGameRuns both end in Shell: the first
// writes a script for the driver to read, the second puts a background start of the game before
// the given commands. Rounds of a loop within one test share the folder, so files left by one
// round are still there in the next unless the test removes them.
class Program : public testing::Test
{
protected:
    struct Result
    {
        // The exit code of the last command run, or -1 when the shell itself did not exit
        // normally.
        int status;
        std::string output;
    };

    // Runs in the test's own folder, away from the assets; {0} is the folder of the programs.
    Result Shell(const std::string& command) const
    {
        // The cd comes first, so "output" and every relative path in the command land in the
        // folder, while the programs' path is made absolute because it would no longer resolve
        // there. The parentheses let one redirection catch the output of the whole command list.
        const std::string line = Format("cd '{0}' && ({1}) >output 2>&1", folder.Path().string(),
                                        Format(command, fs::absolute(BIN_DIR).string()));
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.Path() / "output")};
    }

    Result Drive(const std::string& script, const std::string& flags = "") const
    {
        // The script goes to a file and so never passes through Format, whereas the flags do. The
        // fixed date keeps the runs independent of the real clock.
        Files::Write(folder.Path() / "script", script);
        return Shell("{0}/tessbrook-drive --date 2025-01-06T12:00 " + flags + " script");
    }

    // The game is the shell's last background job, and writes to "log". A test runner may have been started with nohup,
    // or in the background.
    Result WhileTheGameRuns(const std::string& command) const
    {
        // Removing the log keeps an earlier round's "ready" from ending the wait too soon. A shell
        // without job control starts background jobs with INT ignored, and nohup does the same to
        // HUP, so both are reset. The kill -0 test ends the loop if the game dies before it is
        // ready, instead of waiting forever.
        return Shell("rm -f log; env --default-signal=HUP,INT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=none "
                     "SDL_RENDER_DRIVER=software {0}/tessbrook --verbose --data-dir data 2>log & "
                     "until grep -qs ready log || ! kill -0 $!; do sleep 0.1; done; " +
                     command);
    }

    TempFolder folder;
};
}

TEST_F(Program, TheSameSeedGivesTheSameRunDownToThePixel)
{
    std::vector<std::string> runs;
    for (const char* seed : {"--seed 7", "--seed 7", "--seed 8"})
    {
        const Result result = Drive("signin\nwait 20\nget inv 0\nshot fight.png\n", seed);
        // Going on after a failed run could read the picture that the round before left behind.
        ASSERT_EQ(result.status, 0) << result.output;
        runs.push_back(result.output + ReadFile(folder.Path() / "fight.png"));
    }
    // EXPECT_EQ would print both strings on a mismatch, PNG bytes included.
    EXPECT_TRUE(runs[0] == runs[1]);
    EXPECT_FALSE(runs[0] == runs[2]);
}

TEST_F(Program, AFailedCommandEndsTheDriverWithItsLineAndReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dance", "no such command"},          {"tap NoSuchButton", "nothing of that name"},
        {"expect sel 0 > 5", "does not hold"}, {"until open OptionWindow 1", "did not hold"},
        {"get sel 999999", "999999"},
    };
    for (const auto& [command, reason] : cases)
    {
        const Result result = Drive(Format("# a comment\nwait 0.1\n{0}\nget sel 0\n", command));
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.output, AllOf(HasSubstr("script:3: "), HasSubstr(reason)));
    }
    // Lines are counted on across a restart: the tap is the fifth.
    EXPECT_THAT(Drive("signin\nrestart\nsignin\nopen OptionWindow\ntap ClickMenuBtn\n").output,
                AllOf(HasSubstr("script:5: "), HasSubstr("is covered by")));
}

TEST_F(Program, CheckNamesTheFileAndPlaceOfAFault)
{
    // Only what is changed is copied.
    fs::create_directory(folder.Path() / "assets");
    // The two folders written to below must be real copies, since a write through a link would
    // change the source assets.
    for (const auto& entry : fs::directory_iterator(fs::absolute(ASSETS_DIR)))
        if (const fs::path to = folder.Path() / "assets" / entry.path().filename();
            entry.path().filename() == "scenes" || entry.path().filename() == "GameTable")
            fs::copy(entry.path(), to, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), to);
    const fs::path monsters = folder.Path() / "assets/GameTable/MON";
    const std::string shipped = ReadFile(monsters);
    const struct
    {
        const char* file;
        std::string text;
        const char* fault;
    } cases[] = {
        {"GameTable/MON", ReplaceAll(shipped, "|slime_green|1|", "|no_such_figure|1|"),
         "MON row 0: there is no figure \"no_such_figure\""},
        // A cell that does not read stops the start, naming its place.
        {"GameTable/MON", ReplaceAll(shipped, "|slime_green|1|", "|slime_green|big|"),
         "MON row 0, column 6 (m_fScale): \"big\""},
        {"scenes/Broken.xml", "<Scene>\n<Sprite sprite='no_such_picture'/>\n</Scene>",
         "scenes/Broken.xml:2: there is no picture \"no_such_picture\""},
    };
    for (const auto& [file, text, fault] : cases)
    {
        Files::Write(folder.Path() / "assets" / file, text);
        const Result result = Shell("{0}/tessbrook --check --assets assets");
        EXPECT_EQ(result.status, 1) << fault;
        EXPECT_THAT(result.output,
                    AllOf(HasSubstr(fault), testing::ContainsRegex("sounds and texts: [1-9][0-9]* faults?\\.\n$")));
        // Restores the table so that the next case starts without this one's fault.
        Files::Write(monsters, shipped);
    }
    // A fault in a scene does not hide those of the tables.
    for (const int table : {0, 1})
    {
        Files::Write(monsters, cases[table].text);
        const Result both = Shell("{0}/tessbrook --check --assets assets");
        EXPECT_EQ(both.status, 1) << cases[table].fault;
        EXPECT_THAT(both.output, AllOf(HasSubstr(cases[2].fault), HasSubstr(cases[table].fault),
                                       testing::ContainsRegex(": [2-9][0-9]* faults\\.\n$")));
    }
}

TEST_F(Program, TheGameDrawsItsTitleAndEndsCleanlyOnASignal)
{
    for (const std::string signal : {"TERM", "INT", "HUP"})
    {
        // The game's status is saved before cat replaces $?. A game killed by TERM instead of
        // handling it would give 143 here, not 0.
        const Result result = WhileTheGameRuns("kill -" + signal + " $!; wait $!; status=$?; cat log; exit $status");
        EXPECT_EQ(result.status, 0) << signal;
        EXPECT_THAT(result.output, AllOf(HasSubstr("ready\n"), testing::Not(HasSubstr("error"))));
    }
}

TEST_F(Program, ASecondGameOnADataFolderIsRefusedUntilTheFirstHasEnded)
{
    // The first driver runs while the game holds the folder and must exit with 1. The last one
    // starts only after wait has returned, and its status becomes that of the whole command.
    const Result result = WhileTheGameRuns(
        "{0}/tessbrook-drive --data-dir data </dev/null; "
        "echo second $?; kill -TERM $!; wait $!; echo first $?; {0}/tessbrook-drive --data-dir data </dev/null");
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, AllOf(HasSubstr("already running"), HasSubstr("second 1\nfirst 0\n")));
}

TEST_F(Program, TheDriverClosesWithTheGamesSaveOnTermAndHup)
{
    for (const std::string signal : {"TERM", "HUP"})
    {
        // Descriptor 3 holds the pipe open after printf, so the driver meets no end of input and
        // is still running when the signal comes. A non-empty "gold" shows that the script has got
        // as far as its last command.
        const Result result =
            Shell("rm -rf data in gold; mkfifo in; "
                  "{0}/tessbrook-drive --data-dir data --date 2025-01-06T12:00 <in >gold & exec 3>in; "
                  "printf 'signin\\nwait 30\\nget inv 0\\n' >&3; until [ -s gold ]; do sleep 0.1; done; "
                  "kill -" +
                  signal +
                  " $!; wait $!; echo $?; cat gold; printf 'signin\\nget inv 0\\n' | "
                  "{0}/tessbrook-drive --data-dir data --date 2025-01-06T12:00");
        // The lines are the driver's exit status, the gold before the signal and the gold that a
        // second driver loads.
        const std::vector<std::string_view> lines = Split(Trim(result.output), '\n');
        ASSERT_EQ(lines.size(), 3u) << result.output;
        EXPECT_EQ(lines[0], "0") << signal;
        // Half a minute of gold, which only the closing save can have kept.
        EXPECT_NE(lines[1], "0");
        EXPECT_EQ(lines[2], lines[1]) << signal;
    }
}

TEST_F(Program, ADamagedDeviceIdIsKeptAndNoNewAccountStartsWithoutAsking)
{
    // The last one has the 32 characters of a good id, yet its capitals make it count as damaged
    // too.
    const char* damages[] = {"0123456789abcdef0123", "junk", "", "0123456789ABCDEF0123456789ABCDEF"};
    for (const std::string damaged : damages)
    {
        fs::remove_all(folder.Path() / "data");
        fs::create_directories(folder.Path() / "data");
        Files::Write(folder.Path() / "data/DeviceId", damaged);
        const std::string asked = "until text \"DeviceId.damaged\" 5\n";
        // Answering no quits and leaves the file as it was, which is why the second run is asked
        // again.
        EXPECT_EQ(Drive(asked + "tap MessageBoxManager::ClickNo\nexpect quit\n", "--data-dir data").status, 0);
        EXPECT_EQ(ReadFile(folder.Path() / "data/DeviceId"), damaged);
        const Result result = Drive(asked + "tap MessageBoxManager::ClickYes\nsignin\n", "--data-dir data");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(ReadFile(folder.Path() / "data/DeviceId.damaged"), damaged);
        EXPECT_EQ(Trim(ReadFile(folder.Path() / "data/DeviceId")).size(), 32u);
    }
}
