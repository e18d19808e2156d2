// The game events: what modules announce on the event bus and screens listen to. Each is a bus key of its
// own (its number); the numbers stay inside the client, are never stored or sent, and leave 110, 111 and 113
// unused. Every key has one argument signature, fixed by its broadcaster and its listeners.
#pragma once

#include <cstdint>

#include "framework/core/enum_utils.h"

namespace game {

// X(name, number), in declaration order.
#define GAME_SHELL_GAME_EVENTS(X)                 \
  X(GameFlow_Preload, 0)                          \
  X(UI_Init, 1)                                   \
  X(UI_DeInit, 2)                                 \
  X(UI_Show, 3)                                   \
  X(UI_Hide, 4)                                   \
  X(UI_ChangeLanguage, 5)                         \
  X(GameCenter_Pause, 6)                          \
  X(GameCenter_IsReconnected, 7)                  \
  X(Scene_WillHideLoading, 8)                     \
  X(Equip_BagUpdate, 9)                           \
  X(Equip_BodyUpdate, 10)                         \
  X(Equip_AddToStrengthen, 11)                    \
  X(Equip_ShowEquip, 12)                          \
  X(Weapon_OnWeaponSelect, 13)                    \
  X(Card_OnCardSelect, 14)                        \
  X(Card_OnCardNumUpdate, 15)                     \
  X(Card_OnLotteryUpdate, 16)                     \
  X(Card_OnLotteryWishSetUpdate, 17)              \
  X(Card_OnLotteryChooseConfirm, 18)              \
  X(Card_OnCardShopNumUpdate, 19)                 \
  X(Card_OnItemUpdate, 20)                        \
  X(Card_OnCardsUpdate, 21)                       \
  X(Card_OnCardItemUpdate, 22)                    \
  X(Card_OnCardLotteryResultClosed, 23)           \
  X(Card_OnCardInfoGoPre, 24)                     \
  X(Card_OnCardInfoGoNext, 25)                    \
  X(Card_RelationChange, 26)                      \
  X(Player_TeamInfoChange, 27)                    \
  X(Player_LevelChange, 28)                       \
  X(Player_MoneyChange, 29)                       \
  X(Player_PropInfoChange, 30)                    \
  X(Player_BroLevelChange, 31)                    \
  X(Player_BroOnlineChange, 32)                   \
  X(Player_BroMatched, 33)                        \
  X(Player_BroChange, 34)                         \
  X(Player_ActRecoveryFullTimeChange, 35)         \
  X(Player_ModUnlockChange, 36)                   \
  X(Player_ActBuyChange, 37)                      \
  X(Player_CoinBuyChange, 38)                     \
  X(Player_HonourLvChange, 39)                    \
  X(Player_MonthCardInfoChange, 40)               \
  X(Player_PurchasedInfoChange, 41)               \
  X(Player_SynthesizedSuccessPanelClosed, 42)     \
  X(Player_StageDataChange, 43)                   \
  X(Player_NewbieIdChange, 44)                    \
  X(Player_IconChange, 45)                        \
  X(Player_BroIconChange, 46)                     \
  X(Player_ReceivePlayerData, 47)                 \
  X(Player_Logined, 48)                           \
  X(Player_ModelChange, 49)                       \
  X(Player_DailyResetChange, 50)                  \
  X(Player_CPEarningsChange, 51)                  \
  X(Player_PayActivityOver, 52)                   \
  X(Entity_Create, 53)                            \
  X(Entity_Destroy, 54)                           \
  X(Entity_StartMove, 55)                         \
  X(Entity_StopMove, 56)                          \
  X(Entity_StopPathFinding, 57)                   \
  X(Battle_HpChange, 58)                          \
  X(Battle_AngerChange, 59)                       \
  X(Battle_CardListChange, 60)                    \
  X(Battle_AutoCastCardSkillChange, 61)           \
  X(Battle_AutoCastAngerSkillChange, 62)          \
  X(Battle_AddCardLeftTimeChange, 63)             \
  X(Battle_FighterDie, 64)                        \
  X(Battle_FightEnter, 65)                        \
  X(Battle_FightStart, 66)                        \
  X(Battle_FightEnd, 67)                          \
  X(Battle_FightFinish, 68)                       \
  X(Battle_PlayerCastSkill, 69)                   \
  X(Battle_PulledToChallenge, 70)                 \
  X(Battle_FightInfoChange, 71)                   \
  X(Battle_UsingAngerSkill, 72)                   \
  X(Battle_ClearBattleInfo, 73)                   \
  X(Battle_SpeedUpTimesChange, 74)                \
  X(Battle_TotalHurtToMonsterChange, 75)          \
  X(InteractionScene_OnItemNear, 76)              \
  X(InteractionScene_OnNpcNear, 77)               \
  X(InteractionScene_Show, 78)                    \
  X(InteractionScene_Hide, 79)                    \
  X(Chat_InfoChange, 80)                          \
  X(Chat_TypeChange, 81)                          \
  X(Chat_FriendChange, 82)                        \
  X(Chat_NoticeUpdate, 83)                        \
  X(Chat_FriendUnReadChange, 84)                  \
  X(Chat_TypeUnReadClear, 85)                     \
  X(Chat_ShowInfo, 86)                            \
  X(Friend_InfoChange, 87)                        \
  X(Friend_OnlineChange, 88)                      \
  X(Home_ShopItemUpdate, 89)                      \
  X(Home_ShopBuyInfoUpdate, 90)                   \
  X(Home_FurnitureInfoChange, 91)                 \
  X(Home_FurniturePlacedChange, 92)               \
  X(Home_FurnitureEditGridValid, 93)              \
  X(Home_FurnitureStartEdit, 94)                  \
  X(Home_FurnitureSuiteChange, 95)                \
  X(Home_FurnitureWishChange, 96)                 \
  X(Home_FurnitureMaxQualityChange, 97)           \
  X(Home_AssistantOrderChange, 98)                \
  X(Home_OrderCardUpdate, 99)                     \
  X(Home_CommerceOrderChange, 100)                \
  X(Home_OrderStatusChange, 101)                  \
  X(Bounty_PlayerTimesChange, 102)                \
  X(Bounty_Leave, 103)                            \
  X(Town_StatusClosed, 104)                       \
  X(Mail_DataChange, 105)                         \
  X(Activity_BroDeployChange, 106)                \
  X(Activity_HomeChallengeStarBoxOpened, 107)     \
  X(Activity_OnSCActivityProgress, 108)           \
  X(Activity_OnSCActivityRank, 109)               \
  X(PayActivity_Update, 112)                      \
  X(Notice_RemoveNotice, 114)                     \
  X(Notice_UpdateNotice, 115)                     \
  X(GetBooty_OnShowEnd, 116)                      \
  X(Message_SendComplete, 117)                    \
  X(Guide_PlayModUnlockGuide, 118)                \
  X(Guide_PlayGuide, 119)                         \
  X(Guide_PlayGuideEnd, 120)                      \
  X(Guide_ModUnlock, 121)                         \
  X(TargetAchievement_GetReward, 122)             \
  X(TargetAchievement_UpdateInfo, 123)            \
  X(Map_NewRegionClose, 124)                      \
  X(Map_NewClueClose, 125)                        \
  X(BootCamp_UpdateNewbieInfo, 126)               \
  X(BootCamp_UpdateRealTimeRank, 127)             \
  X(Account_Login, 128)                           \
  X(TreasureHunt_TaskReady, 129)                  \
  X(TreasureHunt_EnterTreasureArea, 130)          \
  X(TreasureHunt_ReadyToDig, 131)                 \
  X(TreasureHunt_DigHoleIndex, 132)               \
  X(TreasureHunt_DigStatusChange, 133)            \
  X(TreasureHunt_DigUpTreasure, 134)              \
  X(TreasureHunt_FinishDig, 135)                  \
  X(TreasureHunt_Pickup, 136)                     \
  X(TreasureHunt_DigSycn, 137)                    \
  X(Weapon_Update, 138)                           \
  X(Weapon_DevUpdate, 139)                        \
  X(Weapon_AmmoUpdate, 140)                       \
  X(Weapon_CloseDetail, 141)                      \
  X(Weapon_Shift, 142)                            \
  X(Fashion_InfoChange, 143)                      \
  X(Team_TeamCreate, 144)                         \
  X(Team_TeamJoin, 145)                           \
  X(Team_TeamInfoChange, 146)                     \
  X(Team_InvitationChange, 147)                   \
  X(Team_Leave, 148)                              \
  X(Union_InfoChange, 149)                        \
  X(Union_MemberChange, 150)                      \
  X(Union_BossInfoChange, 151)                    \
  X(Union_PreBossInfoChange, 152)                 \
  X(Union_BossClothingsChange, 153)               \
  X(Union_AllocationLogsChange, 154)              \
  X(Union_MyClothingsChange, 155)                 \
  X(Union_SlogonSelected, 156)                    \
  X(Arena_InfoChange, 157)                        \
  X(Achievement_InfoChange, 158)                  \
  X(Daily_InfoChange, 159)                        \
  X(Daily_DailyActiveChange, 160)                 \
  X(Daily_WeeklyActiveChange, 161)                \
  X(Passport_InfoChange, 162)                     \
  X(CpDaily_InfoChange, 163)                      \
  X(Start_SelectArea, 164)                        \
  X(UnionContest_RegularProgressAwardChange, 165) \
  X(UnionContest_RegularRankAwardChange, 166)     \
  X(UnionContest_FinalRankAwardChange, 167)

// The members come from the list above, which also feeds the name table at the end of this header,
// so an event is added or renamed in one place. The number is the event's identity: two names
// given one number would compile, yet be the same key to the bus and to EventHandler's map, where
// the second registration is refused as a duplicate. A listener must match the arguments its event
// is broadcast with; GameFlow_Preload, for instance, goes out from GameManager::GotoNextPhase with
// none.
enum class GameEvent : std::int32_t {
// Turns each X(name, number) into one enumerator: X(Mail_DataChange, 105) becomes "Mail_DataChange
// = 105,". The list has no commas of its own, so the comma has to come from here; the one left
// after the last member is legal in an enum. Giving each number explicitly keeps the gaps:
// PayActivity_Update follows number 109 and is still 112, where automatic numbering would make it
// 110 and shift the events after it.
#define GAME_SHELL_GAME_EVENT_MEMBER(name, number) name = number,
  // The list's last entry ends without a backslash. An event appended after it needs a backslash
  // added to that line first, or the new line falls outside the macro. The helper macro is
  // undefined straight after use, so it does not reach files that include this header, while
  // GAME_SHELL_GAME_EVENTS stays defined for the table below.
  GAME_SHELL_GAME_EVENTS(GAME_SHELL_GAME_EVENT_MEMBER)
#undef GAME_SHELL_GAME_EVENT_MEMBER
};

// How many events there are, not one past the highest number: the numbers run from 0 to 167, which
// is 168 values, less the unused 110, 111 and 113, giving 165. An array of this size must not be
// indexed by an event's number, since 165, 166 and 167 would fall past its end. The figure is
// written by hand and has to change together with the list.
inline constexpr int kGameEventCount = 165;

}  // namespace game

// Gives the enum utilities the events' names; EventHandler::RegEvent asks EnumUtils for one when
// it logs a second registration. The specialisation stands after namespace game is closed because
// a template of Quillon cannot be specialised from inside another, unrelated namespace. It shares
// a header with the enum so that code able to name an event also sees its table: a specialisation
// has to be declared before the first use that would instantiate the template for that type.
template <>
struct Quillon::EnumTable<game::GameEvent> {
  // The bare type name, without the game namespace.
  static constexpr std::string_view FullName = "GameEvent";
  // Expands the same list a second time, now to pairs of value and text: X(Mail_DataChange, 105)
  // gives {game::GameEvent::Mail_DataChange, "Mail_DataChange"}. The # operator makes the text
  // from the identifier itself, so renaming an event also changes what the logs show. The number
  // is accepted but not used, as the enumerator already carries it. The position in the array is
  // not the event's number once the gaps begin: PayActivity_Update, 112, sits at index 110, and
  // the last event, 167, at index 164. Look entries up by value, not by position.
  static constexpr EnumEntry<game::GameEvent> Entries[] = {
#define GAME_SHELL_GAME_EVENT_ENTRY(name, number) {game::GameEvent::name, #name},
      GAME_SHELL_GAME_EVENTS(GAME_SHELL_GAME_EVENT_ENTRY)
#undef GAME_SHELL_GAME_EVENT_ENTRY
  };
};
