#include "platform/LoginRecord.h"
#include "server/Database.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

double MicrosecondsEach(int times, const std::function<void(int)>& work)
{
    const auto start = Clock::now();
    for (int time = 0; time < times; ++time)
        work(time);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / times;
}

// What one save costs without the server: a row of its size written alone with a full sync, on the same kind of
// database, and the pieces of the way there that are not the disk's.
void MeasureThePieces(benchmark::State& state, const std::filesystem::path& folder, Backing backing)
{
    const std::string envelope = TestPlayer({}, "device").Envelope("saveuserdata", TestPlayer::FullSave());
    const TestDatabase place(backing, folder / "raw");
    if (backing == Backing::SQLite)
        SQLite::Database(place.location, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
            .exec("PRAGMA journal_mode = WAL");
    Database raw(place.location);
    if (backing == Backing::SQLite)
        raw.exec("PRAGMA synchronous = FULL");
    raw.exec("CREATE TABLE saves (account INTEGER PRIMARY KEY, state TEXT NOT NULL)");
    Statement write(raw, "INSERT INTO saves VALUES (?, ?) ON CONFLICT (account) DO UPDATE SET state = excluded.state");
    state.counters[backing == Backing::SQLite ? "raw_sqlite_write_us" : "raw_postgres_write_us"] =
        MicrosecondsEach(200, [&](int time) {
            write.bind(1, time % 8);
            write.bind(2, envelope);
            write.exec();
            write.reset();
        });
    const std::string sealed = TestCipher.Encrypt(envelope);
    state.counters["cipher_us"] = MicrosecondsEach(200, [&](int) {
        benchmark::DoNotOptimize(TestCipher.Encrypt(envelope));
        benchmark::DoNotOptimize(TestCipher.Decrypt(sealed));
    });
    state.counters["json_us"] =
        MicrosecondsEach(200, [&](int) { benchmark::DoNotOptimize(WriteJson(ReadJson(envelope))); });
    state.counters["json_bytes"] = double(envelope.size());
}
}

// One tessbrook-server, players who each send full-size saves from their own address as fast as they are answered.
// The second argument is the database: 0 an SQLite file, 1 PostgreSQL (where TESSBROOK_TEST_POSTGRES names one).
static void SavesFromPlayers(benchmark::State& state)
{
    const int players = int(state.range(0)), savesEach = std::max(20, 1280 / players);
    const Backing backing = state.range(1) ? Backing::PostgreSQL : Backing::SQLite;
    const TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "raw");
    MeasureThePieces(state, folder.Path(), backing);
    const TestDatabase database(backing, folder.Path());
    const ServerProcess process(database.location);
    std::vector<TestPlayer> party;
    for (int index = 0; index < players; ++index)
        party.emplace_back(TestPlayer::Http(process.url, Format("127.0.1.{0}", 1 + index)), std::to_string(index))
            .Login();

    std::atomic<int> lost = 0;
    const auto start = Clock::now();
    for (auto _ : state)
    {
        std::vector<std::jthread> threads;
        for (const TestPlayer& player : party)
        {
            threads.emplace_back([&] {
                for (int save = 1; save <= savesEach; ++save)
                    lost += player.Save({{"KillMonCnt", save}}).result != "1";
            });
        }
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    for (TestPlayer& player : party)
        lost += player.Login()[LoginField::Kills] != std::to_string(savesEach);
    // The floor that one server must hold for its players. An unoptimised or sanitized build says nothing of its speed.
    constexpr double LeastSavesASecond = 300;
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    const bool timed = players >= 32;
#else
    constexpr bool timed = false;
#endif
    const double saves = double(state.iterations() * players * savesEach);
    if (lost > 0)
        state.SkipWithError("saves were lost");
    else if (timed && saves < LeastSavesASecond * took.count())
        state.SkipWithError("fewer than 300 saves a second");
    state.SetItemsProcessed(int64_t(saves));
    state.counters["saves_per_second"] = saves / took.count();
}
BENCHMARK(SavesFromPlayers)
    ->Apply([](benchmark::internal::Benchmark* run) {
        for (const int backing : {0, 1})
        {
            if (backing == 0 || OnPostgres())
            {
                for (const int players : {1, 8, 32, 128})
                    run->Args({players, backing});
            }
        }
    })
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
