#include "server/support/ServerKit.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "game/tables/SavedRows.h"
#include "platform/HttpPost.h"
#include "platform/LoginRecord.h"
#include "server/Snapshots.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments)
{
    setenv("TESSBROOK_KEY", TestCipher.key.c_str(), 1);
    setenv("TESSBROOK_IV", TestCipher.vector.c_str(), 1);
    std::signal(SIGPIPE, SIG_IGN);
    arguments.insert(arguments.begin(), std::filesystem::read_symlink("/proc/self/exe").replace_filename(program));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const int error = posix_spawn(&m_id, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (error)
        throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess()
{
    Kill();
    close(m_output);
}

void ChildProcess::WriteLine(const std::string& line)
{
    if (write(m_input, (line + "\n").data(), line.size() + 1) < 0)
        throw std::runtime_error("the program ended before: " + line);
}

std::string ChildProcess::ReadLine()
{
    std::string line;
    for (char letter; read(m_output, &letter, 1) == 1 && letter != '\n';)
        line += letter;
    return line;
}

int ChildProcess::Finish()
{
    int status = -1;
    if (m_id != 0)
    {
        close(m_input);
        waitpid(std::exchange(m_id, 0), &status, 0);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill()
{
    if (m_id != 0)
        kill(m_id, SIGKILL);
    Finish();
}

namespace
{
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}
}

ServerProcess::ServerProcess(const std::filesystem::path& database, int port, const std::vector<std::string>& flags)
    : ChildProcess("tessbrook-server", Joined({"--db", database, "--port", std::to_string(port)}, flags))
{
    const std::string greeting = ReadLine();
    if (greeting.empty())
        throw std::runtime_error("the server did not start");
    url = greeting.substr(greeting.find("http"));
}

int ServerProcess::Port() const
{
    return std::stoi(url.substr(url.rfind(':') + 1));
}

TestPlayer::Transport TestPlayer::Http(const std::string& url, const std::string& from)
{
    return [url, from](const std::string& json) -> std::optional<std::string> {
        HttpPost post(url, "data", TestCipher.Encrypt(json), from);
        if (!post.Wait(std::chrono::seconds(30)) || !post.Error().empty())
            return std::nullopt;
        return TestCipher.Decrypt(post.Text());
    };
}

TestPlayer::TestPlayer(Transport transport, std::string signInId, std::string server)
    : transport(std::move(transport)), signInId(std::move(signInId)), server(std::move(server))
{
}

std::string TestPlayer::Envelope(const std::string& name, const Fields& fields) const
{
    Fields all{{"select", name}, {"ServerName", server}};
    if (!record.empty())
    {
        all.emplace_back("UserID", record[LoginField::UserId]);
        all.emplace_back("UserIDLoginKey", record[LoginField::UserId]);
        all.emplace_back("LoginKey", record[LoginField::LoginKey]);
    }
    all.insert(all.end(), fields.begin(), fields.end());
    return WriteJson(all);
}

Reply TestPlayer::Ask(const std::string& name, const Fields& fields) const
{
    return Reply::Read(transport(Envelope(name, fields)).value_or("")).value_or(Reply{});
}

const std::vector<std::string>& TestPlayer::Login(const std::string& nickName)
{
    const Reply reply = Ask("login", {{"GoogleID", signInId}, {"UserNickName", nickName}});
    const Record fields = Records(reply.payload, LoginShape).at(0);
    record.clear();
    for (size_t field = 0; field < fields.Size(); ++field)
        record.push_back(fields.Text(field));
    return record;
}

namespace
{
// A long list of selected values, each of those that name a row naming the highest that the tables have.
std::string Selected()
{
    std::vector<std::string> values(2600, "12345");
    for (const SavedRow& saved : SavedRow::All(Snapshots::ShippedTables()))
        values.at(size_t(saved.selRow)) = std::to_string(std::min(12345, saved.count - 1));
    return Join(values, ',');
}
}

Fields TestPlayer::FullSave(const Fields& changes)
{
    static const Fields veteran = [] {
        const auto list = [](size_t count, const char* value) { return Join({count, value}, ','); };
        Fields fields{{"UserNickName", "Renamed"},
                      {"RankingCostumeState", list(9, "0")},
                      {"Inven", list(400, "123456789012")},
                      {"SEL", Selected()},
                      {"BuffLevelStat", list(1200, "1234")},
                      {"BattleInfo", list(37, "1")},
                      {"NewEquipInfo", Join({100, list(15, "12")}, '|')},
                      {"bTextState", "1,2|2,1"},
                      {"ChatBanList", "U7,누군가"},
                      {"SelectedLanguageIndex", 1}};
        for (const char* key : {"WeaponCurLevelState", "WeaponCurEnchantState", "DayMissionState", "GRTNormal",
                                "GRTPremium", "SRTNormal", "SRTPremium", "MKRTGetState"})
            fields.emplace_back(key, list(200, "1"));
        // Each is its own place in the save, so that a mix-up shows. Spends are summed as negative numbers.
        int place = 13;
        for (const char* key : {"InvenOtherSum", "InvenExpSum", "InvenRubySum", "InvenGoldSum", "MaxDamage",
                                "MinDamage", "GetDamCnt", "HItDamCnt", "GetRuby", "UseRuby", "GetGold", "UseGold",
                                "GetDamCnt2", "HItDamCnt2", "KillMonCnt", "MoveDistance", "BP", "MaxStageIndex"})
            fields.emplace_back(key, std::string_view(key).starts_with("Use") ? -place++ : place++);
        return fields;
    }();
    // Of two members with one name, the later one is sent.
    Fields fields = veteran;
    fields.insert(fields.end(), changes.begin(), changes.end());
    return fields;
}

std::string Mutated(std::string text, Rng& random)
{
    const char* pieces[] = {"",  "&", "`",   ",",     "?",    "-",           "\"", "\\",
                            "{", "[", "nan", "1e999", "\xff", "99999999999", "-1", "null"};
    for (int edits = random.Range(1, 4); edits > 0 && !text.empty(); --edits)
    {
        const size_t at = size_t(random.Range(0, int(text.size())));
        if (random.Range(0, 8) == 0)
            text.resize(at);
        else
            text.replace(at, size_t(random.Range(0, 3)), pieces[random.Range(0, int(std::size(pieces)))]);
    }
    return text;
}
