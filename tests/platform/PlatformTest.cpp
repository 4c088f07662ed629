/*
 * Tests encryption, posting, the in-process server, stored keys and the wire formats, in several
 * places against a second implementation: OpenSSL for AES and Base64, nlohmann's library for JSON
 * and a real HTTP server for the bytes of a post. Random input comes from fixed seeds, so a
 * failure can be repeated. Where a post must be seen in flight, a gate holds its answer, so the
 * outcome does not hang on the speed of the machine. The environment and the data folder are set
 * for the whole process, not for one test.
 */
#include "engine/core/Random.h"
#include "platform/Aes.h"
#include "platform/Cipher.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/HttpPost.h"
#include "platform/KeyStore.h"
#include "platform/Links.h"
#include "platform/LocalServer.h"
#include "server/support/ServerKit.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Cipher, MatchesAKnownAnswerAndRefusesWhatItDidNotWrite)
{
    // The message has 17 bytes, which padding brings to 32, or two blocks, and Base64 writes those
    // in 44 characters.
    const std::string text = "sxE20FeeOaMReF3kwUpXKucmvLoEj8ooqOqKhSZhNWE=";
    EXPECT_EQ(TestCipher.Encrypt("login?1&한글`7&"), text);
    // A line end after the text is ignored on reading.
    EXPECT_EQ(TestCipher.Decrypt(text + "\n"), "login?1&한글`7&");
    // In order: nothing at all, padding alone, a character outside the alphabet, one character too
    // few, 24 characters whose 18 bytes are no whole number of blocks, and padding in the middle.
    for (const std::string& bad :
         {std::string(), std::string("===="), "!" + text.substr(1), text.substr(1), text.substr(0, 24), "AA==" + text})
        EXPECT_EQ(TestCipher.Decrypt(bad), std::nullopt) << bad;
    EXPECT_ANY_THROW((Cipher{"short", TestCipher.vector}.Encrypt("x")));
}

TEST(Cipher, Base64ReadsBackWhatItWritesAndRefusesWhatIsNotBase64)
{
    Rng random(7);
    // Sizes 0 to 69 meet every remainder by 3, and so each of the three ways a Base64 text can
    // end.
    for (size_t size = 0; size < 70; ++size)
    {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = char(random.Range(0, 255));
        const std::string text = Base64::Encode(bytes);
        // Checked against the library's own writer.
        std::string expected((size + 2) / 3 * 4 + 1, '\0');
        // EVP_EncodeBlock also writes a closing zero that its result does not count. The buffer
        // has one byte extra for it, and resizing to the result cuts it off: 4 bytes need 8
        // characters and 9 bytes of room.
        expected.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                               reinterpret_cast<const unsigned char*>(bytes.data()), int(size))));
        EXPECT_EQ(text, expected);
        EXPECT_EQ(Base64::Decode(text), bytes) << size;
    }
    // White space is skipped at the ends only; inside a text it is refused, as the list below
    // shows.
    EXPECT_EQ(Base64::Decode(" TWFu\r\n"), "Man");
    EXPECT_EQ(Base64::Decode("TWE="), "Ma");
    EXPECT_EQ(Base64::Decode("TQ=="), "M");
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of each literal. Without it the last one would end at its
    // zero byte and read as TWFu, which is valid.
    for (const std::string_view bad : {"T"sv, "TWF"sv, "TWFuT"sv, "=TWF"sv, "T=Fu"sv, "TW=u"sv, "T==="sv, "TWFu===="sv,
                                       "TW u"sv, "TW-_"sv, "TWF\xff"sv, "TWFu\0AAA"sv})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

TEST(Cipher, CodesBlocksAsTheStandardsExampleAndTheLibraryDo)
{
    std::array<uint8_t, Aes256::KeySize> key;
    Aes256::Block plain, coded;
    for (int i = 0; i < 32; ++i)
        key[i] = uint8_t(i);
    for (int i = 0; i < 16; ++i)
        plain[i] = uint8_t(i * 0x11);
    const Aes256::Block expected = {0x8e, 0xa2, 0xb7, 0xca, 0x51, 0x67, 0x45, 0xbf,
                                    0xea, 0xfc, 0x49, 0x90, 0x4b, 0x49, 0x60, 0x89};
    Rng random(11);
    // Both settings of the flag must give the same bytes, so that what one codes the other can
    // read.
    for (const bool hardware : {true, false})
    {
        const Aes256 aes(key.data(), hardware);
        EXPECT_EQ(aes.Encrypt(plain), expected) << hardware;
        EXPECT_EQ(aes.Decrypt(expected), plain) << hardware;
    }
    // Random keys and blocks, against the library's and through both roads.
    for (int round = 0; round < 40; ++round)
    {
        for (uint8_t& byte : key)
            byte = uint8_t(random.Range(0, 256));
        for (uint8_t& byte : plain)
            byte = uint8_t(random.Range(0, 256));
        // The smart pointer frees the context even when an ASSERT leaves the test early.
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                      EVP_CIPHER_CTX_free);
        int size = 0;
        ASSERT_EQ(EVP_EncryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr), 1);
        // ECB on a single block is the bare block cipher, which is what Aes256 offers. With
        // padding off no second block is due, so there is no final call.
        EVP_CIPHER_CTX_set_padding(context.get(), 0);
        ASSERT_EQ(EVP_EncryptUpdate(context.get(), coded.data(), &size, plain.data(), 16), 1);
        for (const bool hardware : {true, false})
        {
            const Aes256 aes(key.data(), hardware);
            EXPECT_EQ(aes.Encrypt(plain), coded) << round << hardware;
            EXPECT_EQ(aes.Decrypt(coded), plain) << round << hardware;
        }
    }
}

TEST(Cipher, PadsAndChainsAsTheLibraryDoesAndRefusesBadPadding)
{
    Rng random(5);
    for (size_t size = 0; size < 70; ++size)
    {
        Cipher cipher{std::string(32, '\0'), std::string(16, '\0')};
        for (std::string* bytes : {&cipher.key, &cipher.vector})
            for (char& byte : *bytes)
                byte = char(random.Range(0, 256));
        std::string plain(size, '\0');
        for (char& byte : plain)
            byte = char(random.Range(0, 256));
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                      EVP_CIPHER_CTX_free);
        // Padding adds 1 to 16 bytes, so 16 more is always enough: a text of 16 bytes becomes 32.
        std::string expected(size + 16, '\0');
        int body = 0, tail = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
        auto* out = reinterpret_cast<unsigned char*>(expected.data());
        ASSERT_EQ(EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                                     reinterpret_cast<const unsigned char*>(cipher.key.data()),
                                     reinterpret_cast<const unsigned char*>(cipher.vector.data())),
                  1);
        ASSERT_EQ(EVP_EncryptUpdate(context.get(), out, &body, in, int(size)), 1);
        // Writes the last, padded block behind the whole ones. For 20 bytes the update gives 16
        // and this call 16 more.
        ASSERT_EQ(EVP_EncryptFinal_ex(context.get(), out + body, &tail), 1);
        expected.resize(size_t(body + tail));
        const std::string text = cipher.Encrypt(plain);
        EXPECT_EQ(Base64::Decode(text), expected) << size;
        EXPECT_EQ(cipher.Decrypt(text), plain) << size;
    }
    // One block that reads back as a count of 0, of more than a block, or with a byte of its padding different.
    const Aes256 aes(reinterpret_cast<const uint8_t*>(TestCipher.key.data()));
    // Each pair is the value that fills the block and the byte to damage, counted from the end,
    // with -1 for none. In {3, 2} the damaged byte is index 13, the first of three padding bytes,
    // and in {16, 15} it is index 0. A reader that looked at the last byte alone would accept
    // both.
    for (const auto& [count, spoilt] : {std::pair{1, -1}, {0, -1}, {17, -1}, {3, 2}, {16, 15}})
    {
        Aes256::Block block;
        block.fill(uint8_t(count));
        if (spoilt >= 0)
            block[15 - spoilt] ^= 0x40;
        // Decrypting a first CBC block ends with an XOR by the vector. Doing that XOR here cancels
        // it, so the reader sees the block as filled above. Cipher::Encrypt cannot make such a
        // block, as it adds correct padding itself.
        for (int i = 0; i < 16; ++i)
            block[i] ^= uint8_t(TestCipher.vector[i]);
        block = aes.Encrypt(block);
        const auto read = TestCipher.Decrypt(Base64::Encode(std::string(block.begin(), block.end())));
        // Only a count of 1 is whole: one byte is taken off and 15 bytes of value 1 remain.
        EXPECT_EQ(read, count == 1 ? std::optional(std::string(15, '\1')) : std::nullopt) << count << " " << spoilt;
    }
}

TEST(Cipher, SaysWhichSettingIsMissingOrOfTheWrongLength)
{
    unsetenv("TESSBROOK_KEY");
    EXPECT_THAT(Cipher::FromEnvironment, ThrowsMessage<std::exception>(HasSubstr("TESSBROOK_KEY is not set")));
    // With a valid key in place, the length of the vector is the one thing left to complain about.
    setenv("TESSBROOK_KEY", TestCipher.key.c_str(), 1);
    setenv("TESSBROOK_IV", "abc", 1);
    EXPECT_THAT(Cipher::FromEnvironment, ThrowsMessage<std::exception>(HasSubstr("TESSBROOK_IV must be 16 bytes")));
}

TEST(HttpPost, SendsItsValueFormEncodedWithEveryByteIntact)
{
    httplib::Server http;
    std::string body;
    http.Post("/", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        response.set_content("fine", "text/plain");
    });
    // Bound before the thread starts, so the port is known here; the system picks a free one, and
    // test runs side by side do not collide.
    const int port = http.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { http.listen_after_bind(); });
    std::string value, expected = "data=";
    // Goes through all 256 byte values. Letters, digits and - . _ ~ stay as they are, and the rest
    // become a percent sign and two capital hex digits, so a space is %20 and not a plus sign.
    for (int byte = 0; byte < 256; ++byte)
    {
        value.push_back(char(byte));
        if (std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~").find(char(byte)) !=
            std::string_view::npos)
            expected.push_back(char(byte));
        else
            expected += fmt::format("%{0:02X}", byte);
    }
    // The server in the process is handed the very bytes that HTTP carries.
    std::string handed;
    LocalServer local([&](std::string_view form) {
        handed = form;
        return std::optional<std::string>("fine");
    });
    for (const std::string& sent : {value, value + value, std::string()})
    {
        HttpPost post(Format("http://127.0.0.1:{0}/", port), "data", sent);
        // The handler writes body on the server's thread. Reading it below is in order, because
        // the reply leaves after that write and Wait returns after the reply.
        ASSERT_TRUE(post.Wait(std::chrono::seconds(10)));
        EXPECT_EQ(post.Error(), "");
        EXPECT_EQ(post.Text(), "fine");
        // The doubled value carries the name once, so the second copy of the expected text drops
        // its first five characters, data=.
        EXPECT_EQ(body, sent.empty() ? "data=" : sent.size() == 256 ? expected : expected + expected.substr(5));
        const auto inProcess = local.Send("data", sent);
        ASSERT_TRUE(inProcess->Wait(std::chrono::seconds(10)));
        EXPECT_EQ(inProcess->Text(), "fine");
        EXPECT_EQ(handed, body);
    }
    // Must come before the join, which waits for listen_after_bind to return.
    http.stop();
    serving.join();
}

namespace
{
// Holds the answers that enter it until it is opened.
class Gate
{
public:
    // Counts the arrival before it waits, so AwaitEntered can see answers that are still held.
    // Waiting releases the mutex, which lets others enter meanwhile.
    void Enter()
    {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        // One condition variable serves both kinds of waiter, so all are woken and each tests its
        // own condition.
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
    }

    // Returns once at least count answers have arrived. The number never goes down, so answers
    // that have since left still count.
    void AwaitEntered(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_entered >= count; });
    }

    // The gate stays open from here on, and an answer that enters later passes straight through.
    void Open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_entered = 0;
    bool m_open = false;
};
}

TEST(LocalServer, FailsWhereAPostFailsAndKeepsWhatItGot)
{
    LocalServer local([](std::string_view body) -> std::optional<std::string> {
        if (body == "data=refused")
            return std::nullopt;
        if (body == "data=throws")
            throw std::runtime_error("the disk is full");
        // The comparison adds one byte for huge and none for most, which puts the two on either
        // side of the limit: exactly MaxSize still passes.
        if (body == "data=huge" || body == "data=most")
            return std::string(Post::MaxSize + (body == "data=huge"), 'x');
        return "reply to " + std::string(body);
    });
    // The value sent, a part of the error, and the length of the text. The last is 18 because
    // "reply to " and "data=fine" have 9 characters each.
    const std::tuple<const char*, const char*, size_t> cases[] = {{"refused", "turned the request away", 0},
                                                                  {"throws", "the disk is full", 0},
                                                                  {"huge", "too large", 0},
                                                                  {"most", "", Post::MaxSize},
                                                                  {"fine", "", 18}};
    for (const auto& [value, error, size] : cases)
    {
        const auto post = local.Send("data", value);
        ASSERT_TRUE(post->Wait(std::chrono::seconds(10))) << value;
        // Looks twice, since reading the error or the text must not use it up.
        for (int look = 0; look < 2; ++look)
        {
            EXPECT_TRUE(post->Done());
            // The empty pattern matches an empty error only, so the last two cases must have none.
            EXPECT_THAT(post->Error(), testing::MatchesRegex(*error ? Format(".*{0}.*", error) : "")) << value;
            EXPECT_EQ(post->Text().size(), size) << value;
        }
    }
}

TEST(LocalServer, AnswersARequestWhileAnotherIsInFlight)
{
    // Declared before the server, so it is destroyed after it and the handler never uses a gate
    // that is gone.
    Gate gate;
    LocalServer local([&](std::string_view body) -> std::optional<std::string> {
        if (body == "data=slow")
            gate.Enter();
        return std::string(body.substr(5));
    });
    const auto slow = local.Send("data", "slow");
    // Makes certain that the slow answer has begun before the quick request is sent. A server that
    // answered one at a time would then leave the quick one waiting.
    gate.AwaitEntered(1);
    EXPECT_FALSE(slow->Done());
    // Running out of time returns false and does no harm to the post, which is waited for again
    // below.
    EXPECT_FALSE(slow->Wait(std::chrono::milliseconds(20)));
    const auto quick = local.Send("data", "quick");
    ASSERT_TRUE(quick->Wait(std::chrono::seconds(10)));
    EXPECT_EQ(quick->Text(), "quick");
    EXPECT_FALSE(slow->Done());
    gate.Open();
    ASSERT_TRUE(slow->Wait(std::chrono::seconds(10)));
    EXPECT_EQ(slow->Text(), "slow");
}

// As when the game closes: posts it has let go of, or still holds, while the server stops.
TEST(LocalServer, StoppingLetsTheAnswersUnderWayEndAndFailsTheRest)
{
    Gate gate;
    // Atomic, because two answers may add to it at the same moment.
    std::atomic<int> answered = 0;
    LocalServer local([&](std::string_view) {
        gate.Enter();
        ++answered;
        return std::optional<std::string>("done");
    });
    auto dropped = local.Send("data", "1");
    const auto kept = local.Send("data", "2");
    // Two answers are now held in the gate and fill the server, so the third request stays in its
    // queue.
    gate.AwaitEntered(2);
    const auto waiting = local.Send("data", "3");
    // Letting go of a post does not call its answer off: it still runs to its end and is counted
    // below.
    dropped.reset();
    // Stop waits for the answers under way, and they wait for the gate. Called on this thread, it
    // would never return to open it.
    std::thread stopping([&] { local.Stop(); });
    // The gate is still shut here, so the queued request fails at once and not only when the
    // running answers end.
    ASSERT_TRUE(waiting->Wait(std::chrono::seconds(10)));
    EXPECT_THAT(waiting->Error(), HasSubstr("stopped"));
    EXPECT_FALSE(kept->Done());
    gate.Open();
    stopping.join();
    // No wait is needed: once Stop has returned, the answers that were under way are complete.
    EXPECT_TRUE(kept->Done());
    EXPECT_EQ(kept->Text(), "done");
    const auto late = local.Send("data", "4");
    EXPECT_TRUE(late->Done());
    EXPECT_THAT(late->Error(), HasSubstr("stopped"));
    // The first two only; the third and fourth never reach the handler.
    EXPECT_EQ(answered, 2);
}

TEST(Device, KeepsItsIdAndKeyForItsOwnerOnly)
{
    const TempFolder first, second;
    Files::SetDataFolder(first.Path());
    // The first use of a folder makes the id, and later calls must give the same one.
    const std::string id = Device::UniqueId(), line = KeyStore::Protect("1001,12345678");
    EXPECT_EQ(Device::UniqueId(), id);
    EXPECT_THAT(line, testing::Not(HasSubstr("12345678")));
    EXPECT_EQ(KeyStore::Unprotect(line), "1001,12345678");
    EXPECT_EQ(KeyStore::Unprotect("1001,12345678 written in plain"), std::nullopt);
    // Runs after both the id and the key have been used, so the files of both are looked at. None
    // may be open to the group or to others.
    for (const auto& file : fs::directory_iterator(first.Path()))
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;

    // A new folder stands for another device: it gets its own id, and a line protected under the
    // first folder no longer reads.
    Files::SetDataFolder(second.Path());
    EXPECT_NE(Device::UniqueId(), id);
    EXPECT_EQ(KeyStore::Unprotect(line), std::nullopt);
    // A missing parent folder makes Write return false; it neither creates the folder nor throws.
    EXPECT_FALSE(Files::Write(second.Path() / "missing/file", "x"));
}

TEST(Links, OpensOnlyWebAddresses)
{
    // Has to come before the first Open, so that the web address is noted down and not opened.
    Links::RecordOnly();
    for (const char* address : {"file:///etc/passwd", "--help", "", "https://example.org/?a=1;b"})
        Links::Open(address);
    EXPECT_THAT(Links::Recorded(), testing::ElementsAre("https://example.org/?a=1;b"));
}

TEST(Wire, WritesCompactJsonInOrderWithFiniteNumbers)
{
    // Members keep the order given, z before a, and numbers are written as strings. 0.1f is
    // written in its short form and not as 0.10000000149, a value that is not a number becomes 0,
    // and infinity becomes the largest double.
    EXPECT_EQ(WriteJson({{"z", "\"가\""}, {"a", std::nullopt}, {"f", 0.1f}, {"n", std::nan("")}, {"i", HUGE_VAL}}),
              R"({"z":"\"가\"","a":null,"f":"0.1","n":"0","i":"1.7976931348623157e+308"})");
    // Accepts an object whose members are strings or null and nothing else. The 100000 open
    // brackets must end in a WireError too and not in an exhausted stack.
    for (const std::string& bad : {std::string("[]"), std::string(R"({"a":1})"), std::string(R"({"a":{}})"),
                                   std::string("{"), std::string(100000, '[')})
        EXPECT_THROW(ReadJson(bad), WireError);
}

TEST(Wire, WritesEveryTextAsTheJsonLibraryDoes)
{
    // The later texts are not valid UTF-8: a stray byte, a sequence cut short, an overlong form, a
    // coded surrogate and a value past U+10FFFF. The text with a zero byte in front is given its
    // length, as it would otherwise be empty.
    std::vector<std::string> texts = {"",
                                      "plain",
                                      "\"\\/\b\f\n\r\t",
                                      std::string("\x00\x01\x1f\x7f", 4),
                                      "가나다 ☃ 😀",
                                      "\xff",
                                      "a\xc3",
                                      "\xc0\xaf",
                                      "\xed\xa0\x80",
                                      "\xf4\x90\x80\x80",
                                      "\xe0\x80\x80z",
                                      "ok\xe2\x82"};
    // Long texts are looked at eight bytes at a time: each byte that needs an escape, or does not, at every place.
    for (const char* odd : {"\"", "\\", "\n", "\x01", "\x1f", " ", "\x7f", "~", "\xc3\xa9", "\xff"})
        for (size_t at = 0; at <= 17; ++at)
            texts.push_back(std::string(at, 'a') + odd + std::string(17 - at, 'z'));
    // Each long text above has at least 18 bytes, two groups of eight and a rest, so the odd byte
    // falls on every place in a group and in the rest.
    for (const std::string& text : texts)
    {
        // The text serves as key and as value, since both have to be escaped.
        nlohmann::ordered_json object = {{text, text}, {"n", nullptr}};
        EXPECT_EQ(WriteJson({{text, text}, {"n", std::nullopt}}),
                  object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << testing::PrintToString(text);
    }
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(WriteJson({{"a", "1"}, {"b", "2"}, {"a", "3"}}), R"({"a":"3","b":"2"})");
}

TEST(Wire, ReadsEveryRequestAsTheJsonLibraryDoes)
{
    // A byte order mark in front sends a text past the quick reader to the library, which skips the mark.
    const auto read = [](const std::string& json) {
        // Turns members and refusal alike into one string, so that a single comparison covers
        // both. A null member is written apart from an empty value.
        try
        {
            std::string members;
            for (const Field& field : ReadJson(json))
                members += field.key + (field.value ? "=" + *field.value : " null") + '\n';
            return members;
        }
        catch (const WireError&)
        {
            return std::string("refused");
        }
    };
    const auto agree = [&](const std::string& json) {
        ASSERT_EQ(read(json), read("\xEF\xBB\xBF" + json)) << testing::PrintToString(json);
    };
    std::string many = "{";
    for (int member = 0; member < 257; ++member)
        many += Format(R"("k{0}":"v",)", member);
    // Turns the comma after the last member into the closing brace, leaving 257 members. The last
    // case in the list cuts one off and closes the object again at 256.
    many.back() = '}';
    for (const std::string& json : std::vector<std::string>{R"({})",
                                                            R"( { "a" : "1" , "b":null } )",
                                                            R"({"a":"\"\\\/\b\f\n\r\t"})",
                                                            R"({"a":"\u00e9\ud83d\ude00"})",
                                                            R"({"a":"\ud800"})",
                                                            R"({"a":"\x"})",
                                                            R"({"a":"1","a":"2","b":"3"})",
                                                            "{\"a\":\"\x01\"}",
                                                            "{\"a\":\"\x7f\xc3\xa9\"}",
                                                            "{\"a\":\"\xc3\"}",
                                                            R"({"a":nul})",
                                                            R"({"a":null)",
                                                            R"({"a":"1"} x)",
                                                            R"({"a":"1",})",
                                                            R"({"a":1})",
                                                            R"({"a":true})",
                                                            R"(["a"])",
                                                            R"({"a":{}})",
                                                            "",
                                                            "{\"a\":\"1\"}\n",
                                                            many,
                                                            many.substr(0, many.rfind(',')) + "}"})
        agree(json);
    const std::string save = TestPlayer({}, "device").Envelope("saveuserdata", TestPlayer::FullSave());
    Rng random(7);
    // Odd rounds start from a full save and even ones from a short request. A changed text may be
    // read or refused, as long as both readers do the same.
    for (int round = 0; round < 3000; ++round)
        agree(Mutated(round % 2 ? save : R"({"select":"x","a":"b\"c","n":null})", random));
}

TEST(Wire, ReadsOnlyWholeRepliesAndWholeRecords)
{
    // A head needs one question mark and a closing ampersand; a second question mark before that
    // ampersand is refused.
    for (const char* bad : {"login?1", "login&", "a?b?c&"})
        EXPECT_FALSE(Reply::Read(bad)) << bad;
    const Reply reply = Reply::Read("name?1&a?`1`2,3&b`-2`&dropped").value();
    const auto records = Records(reply.payload, "tiI");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text(0), "a?");
    EXPECT_EQ(records[1].Int(1), -2);
    EXPECT_EQ(Records("a`1`-1,2,-3&a`2`7&", "tiI").size(), 2u);
    // A list of texts may hold an empty item, while a list of numbers may not.
    EXPECT_EQ(Records("a`1`x,,y&", "tiT").size(), 1u);
    // Covers a missing field, an empty number, commas at the start, at the end and doubled, a
    // space, a letter, and 2147483648, one more than 32 bits hold, both alone and in a list.
    for (const char* bad : {"a`1`&a`1&", "a`2147483648`&", "a``&", "a`1`2,&", "a`1`,2&", "a`1`1,,2&",
                            "a`1`1,2147483648&", "a`1` 1&", "a`1`1,x&"})
        EXPECT_THROW(Records(bad, "tiI"), WireError) << bad;
    // The letter L takes whole numbers only and refuses 2.5, which D accepts.
    EXPECT_THROW(Records("a`1`1,2.5&", "tiL"), WireError);
    EXPECT_EQ(Records("a`1`1,2.5&", "tiD").size(), 1u);
    // An ampersand ends a record, so one inside the text would split it in two on reading.
    EXPECT_THROW(Reply().AddRecord("a&b"), WireError);
}
