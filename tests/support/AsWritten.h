#pragma once

// For the walk through every screen in Korean: the windows that are in both languages on purpose, then the texts that
// the game never translates. The walk counts any other Korean left on a screen that reads in English as a fault.
constexpr const char* KoreanInEnglish = R"(as-written HelpPanel LanguageSelect OtherDevice
    as-written Skill "보유시 공격력" 보유시 "개 합성되었습니다" "(으)로 진화 하였습니다" "초뒤 다시 시작합니다" "최대레벨 입니다"
    as-written "남은 시간" 남음 보유수 미션 완료! "포인트를 받았습니다" 던전 기록 징검다리 "캐슬 컨퀘스트"
    as-written ShopSubTitle "단계가 오를수록 공격력과 일일 보상이 늘어납니다."
    as-written MailText Said Elapsed
)";
