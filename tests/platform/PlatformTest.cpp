#include "engine/core/Random.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/KeyStore.h"
#include "platform/Links.h"
#include "server/support/ServerKit.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Cipher, MatchesAKnownAnswerAndRefusesWhatItDidNotWrite)
{
    const std::string text = "sxE20FeeOaMReF3kwUpXKucmvLoEj8ooqOqKhSZhNWE=";
    EXPECT_EQ(TestCipher.Encrypt("login?1&한글`7&"), text);
    EXPECT_EQ(TestCipher.Decrypt(text + "\n"), "login?1&한글`7&");
    for (const std::string& bad :
         {std::string(), std::string("===="), "!" + text.substr(1), text.substr(1), text.substr(0, 24), "AA==" + text})
        EXPECT_EQ(TestCipher.Decrypt(bad), std::nullopt) << bad;
    EXPECT_ANY_THROW((Cipher{"short", TestCipher.vector}.Encrypt("x")));
}

TEST(Cipher, SaysWhichSettingIsMissingOrOfTheWrongLength)
{
    unsetenv("TESSBROOK_KEY");
    EXPECT_THAT(Cipher::FromEnvironment, ThrowsMessage<std::exception>(HasSubstr("TESSBROOK_KEY is not set")));
    setenv("TESSBROOK_KEY", TestCipher.key.c_str(), 1);
    setenv("TESSBROOK_IV", "abc", 1);
    EXPECT_THAT(Cipher::FromEnvironment, ThrowsMessage<std::exception>(HasSubstr("TESSBROOK_IV must be 16 bytes")));
}

TEST(Device, KeepsItsIdAndKeyForItsOwnerOnly)
{
    const TempFolder first, second;
    Files::SetDataFolder(first.Path());
    const std::string id = Device::UniqueId(), line = KeyStore::Protect("1001,12345678");
    EXPECT_EQ(Device::UniqueId(), id);
    EXPECT_THAT(line, testing::Not(HasSubstr("12345678")));
    EXPECT_EQ(KeyStore::Unprotect(line), "1001,12345678");
    EXPECT_EQ(KeyStore::Unprotect("1001,12345678 written in plain"), std::nullopt);
    for (const auto& file : fs::directory_iterator(first.Path()))
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;

    Files::SetDataFolder(second.Path());
    EXPECT_NE(Device::UniqueId(), id);
    EXPECT_EQ(KeyStore::Unprotect(line), std::nullopt);
    EXPECT_FALSE(Files::Write(second.Path() / "missing/file", "x"));
}

TEST(Links, OpensOnlyWebAddresses)
{
    Links::RecordOnly();
    for (const char* address : {"file:///etc/passwd", "--help", "", "https://example.org/?a=1;b"})
        Links::Open(address);
    EXPECT_THAT(Links::Recorded(), testing::ElementsAre("https://example.org/?a=1;b"));
}

TEST(Wire, WritesCompactJsonInOrderWithFiniteNumbers)
{
    EXPECT_EQ(WriteJson({{"z", "\"가\""}, {"a", std::nullopt}, {"f", 0.1f}, {"n", std::nan("")}, {"i", HUGE_VAL}}),
              R"({"z":"\"가\"","a":null,"f":"0.1","n":"0","i":"1.7976931348623157e+308"})");
    for (const std::string& bad : {std::string("[]"), std::string(R"({"a":1})"), std::string(R"({"a":{}})"),
                                   std::string("{"), std::string(100000, '[')})
        EXPECT_THROW(ReadJson(bad), WireError);
}

TEST(Wire, WritesEveryTextAsTheJsonLibraryDoes)
{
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
    for (const std::string& text : texts)
    {
        nlohmann::ordered_json object = {{text, text}, {"n", nullptr}};
        EXPECT_EQ(WriteJson({{text, text}, {"n", std::nullopt}}),
                  object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << testing::PrintToString(text);
    }
    EXPECT_EQ(WriteJson({{"a", "1"}, {"b", "2"}, {"a", "3"}}), R"({"a":"3","b":"2"})");
}

TEST(Wire, ReadsEveryRequestAsTheJsonLibraryDoes)
{
    // A byte order mark in front sends a text past the quick reader to the library, which skips the mark.
    const auto read = [](const std::string& json) {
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
    for (int round = 0; round < 3000; ++round)
        agree(Mutated(round % 2 ? save : R"({"select":"x","a":"b\"c","n":null})", random));
}

TEST(Wire, ReadsOnlyWholeRepliesAndWholeRecords)
{
    for (const char* bad : {"login?1", "login&", "a?b?c&"})
        EXPECT_FALSE(Reply::Read(bad)) << bad;
    const Reply reply = Reply::Read("name?1&a?`1`2,3&b`-2`&dropped").value();
    const auto records = Records(reply.payload, "tiI");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Text(0), "a?");
    EXPECT_EQ(records[1].Int(1), -2);
    for (const char* bad : {"a`1`&a`1&", "a`2147483648`&", "a``&", "a`1`2,&"})
        EXPECT_THROW(Records(bad, "tiI"), WireError) << bad;
    EXPECT_THROW(Reply().AddRecord("a&b"), WireError);
}
