#include "platform/Post.h"

#include "platform/HttpPost.h"
#include "platform/LocalServer.h"
#include "platform/ServerAddress.h"

#include <array>

std::unique_ptr<Post> Post::To(const std::string& url, std::string_view field, std::string_view value)
{
    const ServerAddress& address = ServerAddress::Current();
    if (address.local && url == address.url)
        return address.local->Send(field, value);
    return std::make_unique<HttpPost>(url, field, value);
}

// The HTTP library's own escape takes a tenth of a millisecond for every 10 KB, which a save of 40 KB would pay on
// every post.
std::string Post::Form(std::string_view field, std::string_view value)
{
    static constexpr auto Plain = [] {
        std::array<bool, 256> plain{};
        for (const unsigned char letter :
             std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"))
            plain[letter] = true;
        return plain;
    }();
    constexpr char Digits[] = "0123456789ABCDEF";
    std::string form(field);
    form.push_back('=');
    const size_t start = form.size();
    // At most three bytes for each; the unused room is cut off at the end.
    form.resize(start + 3 * value.size());
    char* out = form.data() + start;
    for (const char letter : value)
    {
        const auto byte = static_cast<unsigned char>(letter);
        if (Plain[byte])
            *out++ = letter;
        else
        {
            out[0] = '%';
            out[1] = Digits[byte >> 4];
            out[2] = Digits[byte & 15];
            out += 3;
        }
    }
    form.resize(size_t(out - form.data()));
    return form;
}
