/*
 * Checks a typed coupon code against table RED, pays the first unused row that matches and marks
 * that row's SEL value as used.
 */
#include "game/shop/events/RedeemCodeWindow.h"

#include "engine/core/Strings.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(RedeemCodeWindow, Window, FIELDS(m_MessageInputLabel), HANDLERS(ClickSendMessage));

namespace
{
constexpr int Used = 1, Expired = 1;

std::string Upper(std::string text)
{
    // Only ASCII letters change: "abc12" becomes "ABC12", and other bytes pass through. A code in
    // the table must therefore have no small ASCII letters, or it can't match.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}
}

void RedeemCodeWindow::ClickSendMessage()
{
    const std::string typed = m_MessageInputLabel->Text();
    if (typed.empty())
        return;
    const std::string code = Upper(typed);
    bool matched = false;
    for (const RedeemCodeTable& coupon : Tables().m_RED)
    {
        if (coupon.m_strCode != code)
            continue;
        matched = true;
        // An expired row ends the search, even if a later row has the same code.
        if (coupon.m_iExpiration == Expired)
            return Toast("만료된 코드 입니다.");
        int& used = SelValue(coupon.m_iGetSELIndex);
        if (used != Used)
        {
            Main::m_UserData->m_GetRubyMethod = Sel::RubyFromCoupon;
            Main::m_UserData->AddInvenItem(coupon.m_iINVindex, coupon.m_iGetCnt, true);
            used = Used;
            m_MessageInputLabel->SetText("");
            return;
        }
        // A later row may carry the same code and still be unused.
        Toast("이미교환된 코드 입니다.");
    }
    // A code whose matching rows were all used has had its own message in the loop.
    if (!matched)
        Toast("존재하지 않는 코드 입니다.");
}
