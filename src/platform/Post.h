#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

// One form post of a single field to the game's server. It never blocks a frame: it moves on each time it is asked
// whether it is done. Over HTTP to a server elsewhere, or handed to the server that runs in this process.
class Post
{
public:
    // Of a post and of a reply. A save lists every piece of equipment, and those drop for as long as the game runs:
    // this is room for half a million.
    static constexpr size_t MaxSize = 32 << 20;

    // To the server at the URL: the one in this process when the URL is the local server's (ServerAddress), else over
    // HTTP. Throws when the HTTP library cannot be opened.
    static std::unique_ptr<Post> To(const std::string& url, std::string_view field, std::string_view value);

    // The body that carries the field, as a form writes it: letters, digits and "-._~" stay, every other byte is %XX.
    static std::string Form(std::string_view field, std::string_view value);

    Post() = default;
    virtual ~Post() = default;
    Post(const Post&) = delete;
    Post& operator=(const Post&) = delete;

    virtual bool Done() = 0;
    // Blocks until the post is done or the time is up, and says whether it is done.
    virtual bool Wait(std::chrono::milliseconds limit) = 0;

    const std::string& Text() const { return m_text; }
    // Empty unless the post failed on its way or the server turned it away.
    const std::string& Error() const { return m_error; }

protected:
    std::string m_text;
    std::string m_error;
};
