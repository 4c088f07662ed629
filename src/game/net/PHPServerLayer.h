#pragma once

#include "engine/scene/Component.h"
#include "platform/Cipher.h"
#include "platform/Wire.h"

class Post;

// The link to the game server: one request in flight at a time, and the dispatcher that routes replies by name.
class PHPServerLayer : public Component
{
public:
    static constexpr const char* NotResponding = "서버가 응답하지 않습니다. The server is not responding.";

    PHPServerLayer();
    ~PHPServerLayer() override;

    // The one request routine: `Start(Main::m_PHPServerLayer->Send("name", [this] { return Fields{{"Key", 7}}; }))`.
    // It waits for the link, and only then asks for the request's own members, so they are as fresh as can be.
    // "select", "UserID" and the envelope are added. It ends once the reply was handled or given up on. Nothing is sent
    // when `members` gives nothing.
    Task Send(std::string name, std::function<std::optional<Fields>()> members = {});

    // Whether the result is "1". For "0" it shows the empty box with which most handlers answer a general failure.
    static bool Succeeded(const std::string& result);

    bool isSending() const { return m_isSending; }
    // Routes a decrypted reply, and returns what its handler returns.
    std::string Dispatch(std::string_view replyText);

    Task REQ_Login();
    std::string RES_Login(const std::string& result, const std::string& payload);
    // Other players' profiles, each to the list of its kind.
    std::string RES_OtherUserInfo(const std::string& result, const std::string& payload);

    std::string Server1, Server1_temp, ServerName, url;
    Cipher tempkey;
    Ref<Node> m_LoadingPanel;
    // The account has signed in elsewhere, so no request of this run can succeed any more.
    bool m_keyRefused = false;

    void OnAwake() override;
    void OnUpdate() override;
    void OnPause(bool paused) override { m_paused = paused; }

private:
    void Post(const std::string& name, Fields members);
    void SentPacket();
    void ReceivePacket();
    std::string ParseDownloadData();

    std::unique_ptr<::Post> www;
    // Requests that timed out. They run to their end, and their replies are dropped.
    std::vector<std::unique_ptr<::Post>> m_abandoned;
    bool m_isSending = false, m_paused = false;
    double m_LastSendingTime = 0;
    int64_t m_postCount = 0, m_postFrame = 0;
};

// Ties a reply name to a handler of the scene's one component of a class.
struct ReplyRoute
{
    using Handler = std::string (*)(Component&, const std::string& result, const std::string& payload);

    ReplyRoute(const char* name, const char* className, Handler handler);
};

// Once, in the handler's .cpp: `REPLY("changenickname", CreateNickNameWindow, RES_changenickname);`
// The handler is `std::string RES_name(const std::string& result, const std::string& payload)`, and reads the payload
// with `Records(payload, shape)`, which drops a malformed reply whole.
#define REPLY(name, Class, handler)                                                                                    \
    static const ReplyRoute Class##handler##Route_(                                                                    \
        name, #Class, [](Component& self, const std::string& result, const std::string& payload) -> std::string {      \
            return static_cast<Class&>(self).handler(result, payload);                                                 \
        })
