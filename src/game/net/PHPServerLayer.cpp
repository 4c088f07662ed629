/*
 * Carries encrypted requests to the server, one at a time, and hands the replies to their
 * handlers. Send waits for a free link and posts, OnUpdate notices the answer or the timeout, and
 * Dispatch finds the handler by the reply's name among the routes that ReplyRoute objects
 * registered. m_isSending marks the link as busy, and m_postCount tells one post from the next.
 */
#include "game/net/PHPServerLayer.h"

#include "engine/core/Spent.h"
#include "game/net/AES256.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "platform/Post.h"
#include "platform/ServerAddress.h"

COMPONENT(PHPServerLayer, Component, FIELDS(m_LoadingPanel, Server1_temp, ServerName));

namespace
{
constexpr double PollSeconds = 0.1, TimeOutSeconds = 10;
// A reply that comes at once should not make the overlay blink.
constexpr double OverlayDelay = 0.3, OverlayFade = 0.2;

std::map<std::string, std::pair<const char*, ReplyRoute::Handler>>& Routes()
{
    // A local static is created at its first use, so ReplyRoute objects in other files can
    // register during static initialization in whatever order they are built.
    static std::map<std::string, std::pair<const char*, ReplyRoute::Handler>> routes;
    return routes;
}
}

ReplyRoute::ReplyRoute(const char* name, const char* className, Handler handler)
{
    Routes()[name] = {className, handler};
}

PHPServerLayer::PHPServerLayer() = default;
PHPServerLayer::~PHPServerLayer() = default;

void PHPServerLayer::OnAwake()
{
    url = Server1 = ServerAddress::Current().url;
    tempkey = ServerAddress::Current().cipher;
}

Task PHPServerLayer::Send(std::string name, std::function<std::optional<Fields>()> members)
{
    // A loop, because another waiting task may take the link first when it becomes free.
    while (m_isSending)
    {
        // The last save cannot wait for a game clock that may be standing still.
        const double nextTest = Time::Now() + PollSeconds;
        co_await Until([&] { return m_paused ? !m_isSending : Time::Now() >= nextTest; });
    }
    // Built after the wait, so that the request holds current values. An empty optional cancels
    // it, and nothing is posted.
    std::optional<Fields> own = members ? members() : Fields();
    if (!own)
        co_return;
    Post(name, std::move(*own));
    const int64_t mine = m_postCount;
    // The count covers a new post that starts before this task resumes: with mine at 7 and the
    // count at 8, this exchange is over although m_isSending is true again.
    co_await Until([&] { return !m_isSending || m_postCount != mine; });
}

void PHPServerLayer::Post(const std::string& name, Fields members)
{
    if (name != "login" && name != "getsecuritycode")
        members.emplace(members.begin(), "UserID", Main::m_UserData->m_ID);
    members.emplace(members.begin(), "select", name);
    www = ::Post::To(url, "data", AES256::GetEncryptString(std::move(members)));
    SentPacket();
    const Spent::In answer(Spent::Answer);
    www->Wait(ServerAddress::Current().patience);
}

void PHPServerLayer::SentPacket()
{
    m_isSending = true;
    m_LastSendingTime = Time::Now();
    m_postFrame = Time::Frame();
    ++m_postCount;
    // Active but invisible at first; OnUpdate fades it in. After 0.4 seconds alpha is (0.4 - 0.3)
    // / 0.2 = 0.5, and from 0.5 seconds on it is 1.
    m_LoadingPanel->alpha = 0;
    m_LoadingPanel->SetActive(true);
}

void PHPServerLayer::ReceivePacket()
{
    m_isSending = false;
    m_LoadingPanel->SetActive(false);
}

// The link, not the task that posted, takes the reply: a window that closes meanwhile then leaves nothing hanging.
void PHPServerLayer::OnUpdate()
{
    std::erase_if(m_abandoned, [](const auto& post) { return post->Done(); });
    if (!m_isSending || Time::Frame() == m_postFrame)
        return;
    const double waited = Time::Now() - m_LastSendingTime;
    if (www->Done())
    {
        // The link is freed first, since a handler may post again. Freed afterwards, that new
        // request would lose its busy mark.
        ReceivePacket();
        ParseDownloadData();
    }
    else if (waited > TimeOutSeconds)
    {
        // A post that timed out is kept until it is done, and its late reply is not parsed.
        m_abandoned.push_back(std::move(www));
        ReceivePacket();
        if (!LoggedIn())
            ShowNotice(NotResponding);
    }
    else
        m_LoadingPanel->alpha = float(std::clamp((waited - OverlayDelay) / OverlayFade, 0.0, 1.0));
}

std::string PHPServerLayer::ParseDownloadData()
{
    // Moved out of www, because a handler that posts again puts a new post there while this one is
    // still in use.
    const std::unique_ptr<::Post> post = std::move(www);
    if (!post->Error().empty())
    {
        if (!LoggedIn())
            ShowNotice(post->Error());
        return "0";
    }
    if (const auto text = AES256::Decrypt256(post->Text(), tempkey))
        return Dispatch(*text);
    Log::Error("the server's reply does not decrypt");
    return "0";
}

std::string PHPServerLayer::Dispatch(std::string_view replyText)
{
    const auto reply = Reply::Read(replyText);
    if (!reply)
        return "0";
    if (reply->name == "error")
    {
        ShowNotice(reply->payload);
        return "";
    }
    if (reply->name == "keyerror")
    {
        m_keyRefused = true;
        Main::m_MessageBoxManager->Add_Message(GameMessageType::ExitApp, TrEach("중복로그인"));
        return "";
    }
    const auto route = Routes().find(reply->name);
    // The route names a component class. If the scene has no such component, the reply is logged
    // and dropped.
    Component* owner = route == Routes().end() ? nullptr : Scene::Find(route->second.first);
    if (!owner)
    {
        Log::Info(reply->name);
        return "0";
    }
    try
    {
        return route->second.second(*owner, reply->result, reply->payload);
    }
    catch (const WireError& error)
    {
        Log::Warning(Format("dropped a malformed reply to {0}: {1}", reply->name, error.what()));
        return "0";
    }
}

bool PHPServerLayer::Succeeded(const std::string& result)
{
    // Just "0" brings up the general notice; other failure codes return false and leave the
    // message to the caller.
    if (result == "0")
        ShowNotice();
    return result == "1";
}
