#pragma once

#include <functional>
#include <memory>
#include <string>

// One loaded rewarded advert. It can be shown once.
class RewardedAdvert
{
public:
    virtual ~RewardedAdvert() = default;

    virtual bool CanShow() const = 0;
    // `onReward` runs, before `onClosed`, only when the player watched to the end.
    virtual void Show(std::function<void()> onReward) = 0;
    virtual std::string ResponseInfo() const = 0;

    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onShowFailed;
};

// Where rewarded adverts come from: a phone's advert service, or the game's own stand-in screen.
class AdvertService
{
public:
    // Gets the advert, or none and the reason.
    using Loaded = std::function<void(std::shared_ptr<RewardedAdvert> advert, const std::string& error)>;

    virtual ~AdvertService() = default;

    virtual void Load(const std::string& unitId, Loaded done) = 0;
};
