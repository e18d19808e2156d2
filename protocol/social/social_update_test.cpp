// The copy-merge Update<Class> of the social classes where the blocks name what it copies and what it
// leaves: senders, appearances and optional records stay; empty lists leave the list; required members
// always copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/core/test_bytes.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/mail.msg.h"
#include "protocol/social/notice.msg.h"
#include "protocol/social/rank.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace pb {
namespace {

using test::Hex;

// Builds a record with nothing but humanId set. Where destination and source get different ids,
// one humanId() read after a merge shows whose record survived.
std::shared_ptr<DHumanBase> Human(std::int64_t humanId) {
  auto human = std::make_shared<DHumanBase>();
  human->setHumanId(humanId);
  return human;
}

// Two merges run from the same target. In the first it lacks parameter, time and content, so held
// keeps its own; in the second it has a filled list and a set text, and both are taken over. The
// sender stays at id 1 although the target has one too.
TEST(SocialUpdate, ChatLineKeepsItsSenderAndItsParametersWhenTheTargetHasNone) {
  DChat held;
  held.setDHumanBase(Human(1));
  held.parameter() = {"a"};
  held.setTime(5);
  held.setContent("old");

  DChat target;
  target.setDHumanBase(Human(2));
  target.setUuid(9);
  target.setType(EChannel::ChannelSystem);
  held.UpdateDChat(target);
  EXPECT_EQ(held.dHumanBase()->humanId(), 1);
  EXPECT_EQ(held.parameter(), std::vector<std::string>{"a"});
  EXPECT_EQ(held.content(), "old") << "a target's unset text is not copied";
  EXPECT_EQ(held.time(), 5);
  EXPECT_EQ(held.uuid(), 9);
  // The flag is checked and not the value: ChannelSystem is number 0, which an unset type reads as
  // well, so type() alone could not prove that the member was copied.
  EXPECT_TRUE(held.typeSpecified());

  target.parameter() = {"x", "y"};
  // Setting an empty text still marks content as set. The merge looks at that flag and not at the
  // length, so "" replaces "old".
  target.setContent("");
  held.UpdateDChat(target);
  EXPECT_EQ(held.parameter(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(held.content(), "");

  CSChat post;
  CSChat set;
  set.setToHumanId(4);
  post.UpdateCSChat(set);
  // 28 is the tag of field 5 as a varint and 04 is toHumanId. Nothing else is written, so the
  // members unset in the source did not become set in the destination through the merge.
  EXPECT_EQ(Hex(post.Serialize()), "28 04");
}

TEST(SocialUpdate, ListsAreReplacedByTheTargetsElementsOnlyWhenItHasSome) {
  SCChat chat;
  auto line = std::make_shared<DChat>();
  chat.chat().push_back(line);
  // The source is a fresh message with an empty list. An empty list has no flag to tell "cleared"
  // from "not sent", so a merge cannot be used to empty the destination's list.
  chat.UpdateSCChat(SCChat());
  ASSERT_EQ(chat.chat().size(), 1u);

  SCChat delivered;
  delivered.chat() = {std::make_shared<DChat>(), std::make_shared<DChat>()};
  chat.UpdateSCChat(delivered);
  // One held line and two delivered ones give 2, not 3: the list is replaced as a whole and
  // nothing is appended.
  ASSERT_EQ(chat.chat().size(), 2u);
  // Comparing shared pointers compares addresses. After the merge both messages own the same
  // lines, so a change made to a line through one message shows in the other.
  EXPECT_EQ(chat.chat()[1], delivered.chat()[1]) << "the same element objects, not copies";

  DMail mail;
  mail.produces().push_back(std::make_shared<DProduce>());
  DMail other;
  // Setting false is enough to flag the member as sent. The value equals what an unset read gives,
  // so the check after the merge asks readSpecified().
  other.setRead(false);
  mail.UpdateDMail(other);
  EXPECT_EQ(mail.produces().size(), 1u);
  EXPECT_TRUE(mail.readSpecified());
  other.produces() = {std::make_shared<DProduce>()};
  mail.UpdateDMail(other);
  // The destination's own DProduce is gone from index 0 and the source's object stands there, the
  // same sharing as with chat lines.
  EXPECT_EQ(mail.produces()[0], other.produces()[0]);

  SCUnionBossAllocationLog log;
  log.dAllocationLog().push_back(std::make_shared<DAllocationLog>());
  log.UpdateSCUnionBossAllocationLog(SCUnionBossAllocationLog());
  EXPECT_EQ(log.dAllocationLog().size(), 1u);
}

TEST(SocialUpdate, RequiredMembersCopyAlwaysAndARequiredRecordIsCreatedThenMerged) {
  CSDeleteMail remove;
  remove.setId("m1");
  // The merge does not ask whether the source's id is set. "m1" is overwritten by the unset state,
  // so the body is empty; an optional text such as content in DChat would have kept its old value
  // here.
  remove.UpdateCSDeleteMail(CSDeleteMail());
  EXPECT_EQ(Hex(remove.Serialize()), "") << "a never-set id copies as never set";

  SCReadMail read;
  read.setId("a");
  read.setSuccess(true);
  SCReadMail target;
  target.setId("b");
  read.UpdateSCReadMail(target);
  EXPECT_EQ(read.id(), "b");
  // The same merge follows two rules: the required id goes from "a" to "b", while success keeps
  // true because the target never set it.
  EXPECT_TRUE(read.success()) << "an unset optional flag is not copied";

  SCMailNewRemind remind;
  // Both sides lack the required mail. The merge must neither read through the null pointer nor
  // leave an empty DMail behind, since callers tell "no mail" by null.
  remind.UpdateSCMailNewRemind(SCMailNewRemind());
  EXPECT_EQ(remind.mail(), nullptr) << "nothing to merge from a target without its mail";

  SCMailNewRemind arrived;
  arrived.setMail(std::make_shared<DMail>());
  arrived.mail()->setTitle("t");
  remind.UpdateSCMailNewRemind(arrived);
  ASSERT_NE(remind.mail(), nullptr);
  // A required record is merged into an object that the destination creates for itself, so the two
  // pointers differ although the title arrives. This is unlike list elements, which are shared.
  EXPECT_NE(remind.mail(), arrived.mail());
  EXPECT_EQ(remind.mail()->title(), "t");
  // The pointer is held to show that a second merge fills the existing record and does not replace
  // it. Code that keeps remind.mail() across updates therefore sees the new content "c".
  const auto kept = remind.mail();
  arrived.mail()->setContent("c");
  remind.UpdateSCMailNewRemind(arrived);
  EXPECT_EQ(remind.mail(), kept);
  EXPECT_EQ(remind.mail()->content(), "c");
}

TEST(SocialUpdate, OptionalRecordsAreNeverCopied) {
  SCLeaveBro leave;
  SCLeaveBro withPartner;
  withPartner.setDBro(std::make_shared<DBro>());
  // The source has a partner record and the destination has none, yet null stays. A caller that
  // wants an optional record taken over has to set it itself after the merge.
  leave.UpdateSCLeaveBro(withPartner);
  EXPECT_EQ(leave.dBro(), nullptr);

  DUnionMember member;
  member.setDHumanBase(Human(1));
  member.clothingSn() = {3};
  DUnionMember entry;
  entry.setDHumanBase(Human(2));
  entry.setDModel(std::make_shared<DModel>());
  entry.setEUnionPost(EUnionPost::Post_Captain);
  entry.setIsRegulars(true);
  entry.setBossAddExp(10);
  // One call shows three outcomes: the records dHumanBase and dModel are left alone, clothingSn
  // keeps {3} because the source's list is empty, and the post and the two plain members are
  // copied.
  member.UpdateDUnionMember(entry);
  EXPECT_EQ(member.dHumanBase()->humanId(), 1);
  EXPECT_EQ(member.dModel(), nullptr);
  EXPECT_EQ(member.clothingSn(), std::vector<std::int32_t>{3});
  EXPECT_EQ(member.eUnionPost(), EUnionPost::Post_Captain);
  EXPECT_TRUE(member.isRegulars());
  EXPECT_EQ(member.bossAddExp(), 10);

  SCRankCombat combat;
  SCRankCombat page;
  page.setSelfRank(std::make_shared<DCombatRank>());
  page.setMaxPage(3);
  page.dCombatRank().push_back(std::make_shared<DCombatRank>());
  combat.UpdateSCRankCombat(page);
  EXPECT_EQ(combat.selfRank(), nullptr);
  EXPECT_EQ(combat.maxPage(), 3);
  // selfRank and the list hold the same element class, DCombatRank, but the list is copied and the
  // single record is not. The kind of member decides, not its type.
  EXPECT_EQ(combat.dCombatRank().size(), 1u);

  DCombatRank rank;
  DCombatRank ranked;
  ranked.setDHumanBase(Human(3));
  // A rank of 0 is set on purpose: the merge must pass on a zero that was sent, which
  // rankSpecified() shows and rank() could not.
  ranked.setRank(0);
  rank.UpdateDCombatRank(ranked);
  EXPECT_EQ(rank.dHumanBase(), nullptr);
  EXPECT_TRUE(rank.rankSpecified());

  DStageRank stage;
  // In DStageRank dHumanBase is a list and not a single record, so it follows the list rule: it
  // stays here because the source's list is empty.
  stage.dHumanBase().push_back(Human(1));
  stage.UpdateDStageRank(DStageRank());
  EXPECT_EQ(stage.dHumanBase().size(), 1u);

  SCUnionContestFinalConfInfo schedule;
  SCUnionContestFinalConfInfo received;
  received.setDInfo(std::make_shared<DUnionContestFinalConfInfo>());
  schedule.UpdateSCUnionContestFinalConfInfo(received);
  EXPECT_EQ(schedule.dInfo(), nullptr) << "its only member is an optional record";

  DUnionContestMemberInfo contestMember;
  contestMember.setDHumanBase(Human(1));
  DUnionContestMemberInfo fought;
  fought.setDHumanBase(Human(2));
  fought.setHurt(500);
  fought.setNum(2);
  contestMember.UpdateDUnionContestMemberInfo(fought);
  EXPECT_EQ(contestMember.dHumanBase()->humanId(), 1);
  EXPECT_EQ(contestMember.hurt(), 500);
  EXPECT_EQ(contestMember.num(), 2);

  SCRankContestNormal normal;
  auto own = std::make_shared<DContestNormal>();
  // The next page comes without the own row and without rows. The merge changes rankPage to 2 and
  // keeps the object in myData as well as the one row already held.
  normal.setMyData(own);
  normal.dContestNormal().push_back(std::make_shared<DContestNormal>());
  SCRankContestNormal nextPage;
  nextPage.setRankPage(2);
  normal.UpdateSCRankContestNormal(nextPage);
  EXPECT_EQ(normal.myData(), own);
  EXPECT_EQ(normal.dContestNormal().size(), 1u);
  EXPECT_EQ(normal.rankPage(), 2);

  SCRankContestFinalHuman human;
  SCRankContestFinalHuman humanPage;
  humanPage.setMyData(std::make_shared<DContestFinalHuman>());
  human.UpdateSCRankContestFinalHuman(humanPage);
  EXPECT_EQ(human.myData(), nullptr);
}

TEST(SocialUpdate, NoticeFriendRankingAndContestClassesCopyWhatIsSetAndNonEmptyLists) {
  DNotice notice;
  notice.setSn(5);
  notice.setContent("held");
  notice.timeInfo().push_back(std::make_shared<DNoticeTimeInfo>());
  DNotice changed;
  // An end time of 0 counts as set and is copied, while sn and content, unset in the source, keep
  // 5 and "held".
  changed.setEndTime(0);
  changed.setPriority(2);
  notice.UpdateDNotice(changed);
  EXPECT_EQ(notice.sn(), 5);
  EXPECT_EQ(notice.content(), "held");
  EXPECT_TRUE(notice.endTimeSpecified());
  EXPECT_EQ(notice.priority(), 2);
  EXPECT_EQ(notice.timeInfo().size(), 1u);
  changed.timeInfo() = {std::make_shared<DNoticeTimeInfo>(), std::make_shared<DNoticeTimeInfo>()};
  notice.UpdateDNotice(changed);
  ASSERT_EQ(notice.timeInfo().size(), 2u);
  EXPECT_EQ(notice.timeInfo()[1], changed.timeInfo()[1]);

  SCFriendStatus status;
  status.setFriendId(42);
  SCFriendStatus event;
  event.setEFriendType(EFriend::FriendOnline);
  status.UpdateSCFriendStatus(event);
  // 08 05 is field 1 with the event FriendOnline, taken from the source; 10 2A is field 2 with 42,
  // the friendId that the destination already had.
  EXPECT_EQ(Hex(status.Serialize()), "08 05 10 2A");

  DChapterProgress progress;
  progress.dHumanBase().push_back(Human(1));
  DChapterProgress counted;
  counted.setNum(3);
  progress.UpdateDChapterProgress(counted);
  EXPECT_EQ(progress.dHumanBase().size(), 1u);
  EXPECT_EQ(progress.num(), 3);

  SCRankContestFinal finalPage;
  const auto own = std::make_shared<DContestFinal>();
  finalPage.setMyData(own);
  SCRankContestFinal next;
  // Both sides have an own row here. The destination's object still wins, so the score and the
  // list can come from the new message while myData stays from the earlier one.
  next.setMyData(std::make_shared<DContestFinal>());
  next.setMyScore(7);
  next.dContestFinal().push_back(std::make_shared<DContestFinal>());
  finalPage.UpdateSCRankContestFinal(next);
  EXPECT_EQ(finalPage.myData(), own);
  EXPECT_EQ(finalPage.myScore(), 7);
  ASSERT_EQ(finalPage.dContestFinal().size(), 1u);
  EXPECT_EQ(finalPage.dContestFinal()[0], next.dContestFinal()[0]);

  SCUnionContestInfo awards;
  awards.info().push_back(std::make_shared<DUnionContestAwardInfo>());
  awards.UpdateSCUnionContestInfo(SCUnionContestInfo());
  EXPECT_EQ(awards.info().size(), 1u);
}

// The boss member lists clone a received member into a fresh record this way, then set its sender.
TEST(SocialUpdate, BossDoorMemberCopiesItsSixNumbersAndNeverItsRecords) {
  DUnionBossDoorMember clone;
  DUnionBossDoorMember received;
  received.setDHumanBase(Human(4));
  received.setEUnionPost(EUnionPost::Post_Assistant);
  received.setBroHumanId(9);
  received.setDModel(std::make_shared<DModel>());
  received.setBossHP(1200);
  received.setTimes(2);
  // False is set explicitly so that it must appear in the body below, as 40 00.
  received.setIsFighting(false);
  received.setDoorIdx(1);
  clone.UpdateDUnionBossDoorMember(received);
  EXPECT_EQ(clone.dHumanBase(), nullptr);
  EXPECT_EQ(clone.dModel(), nullptr);
  // The six numbers are fields 2, 3, 6, 7, 8 and 9. The health 1200 is the varint B0 09: 0x30 + 9
  // * 128 = 48 + 1152. Field 1, the sender, is missing, so a clone has none until the caller sets
  // it.
  EXPECT_EQ(Hex(clone.Serialize()), "10 02 18 09 30 B0 09 38 02 40 00 48 01");

  DUnionBossDoorMember held;
  held.setDHumanBase(Human(1));
  held.setTimes(5);
  held.UpdateDUnionBossDoorMember(received);
  EXPECT_EQ(held.dHumanBase()->humanId(), 1);
  EXPECT_EQ(held.times(), 2);
  // Merging a fresh record changes nothing: times went from 5 to 2 in the merge before and stays
  // 2.
  held.UpdateDUnionBossDoorMember(DUnionBossDoorMember());
  EXPECT_EQ(held.times(), 2) << "an unset member is not copied";
}

TEST(SocialUpdate, BossDoorListsAreReplacedOnlyFromNonEmptyOnesSharingTheirElements) {
  SCUnionBossInfo held;
  held.setMyTimes(3);
  held.dUnionBossDoor().push_back(std::make_shared<DUnionBossDoor>());
  SCUnionBossInfo bought;
  bought.setMyTimes(4);
  // The source carries a new count and no doors. Because its list is empty, the door already held
  // survives the count's update.
  held.UpdateSCUnionBossInfo(bought);
  EXPECT_EQ(held.myTimes(), 4);
  ASSERT_EQ(held.dUnionBossDoor().size(), 1u);

  SCUnionBossInfo today;
  today.dUnionBossDoor() = {std::make_shared<DUnionBossDoor>(), std::make_shared<DUnionBossDoor>()};
  held.UpdateSCUnionBossInfo(today);
  ASSERT_EQ(held.dUnionBossDoor().size(), 2u);
  EXPECT_EQ(held.dUnionBossDoor()[0], today.dUnionBossDoor()[0]);
  EXPECT_EQ(held.dUnionBossDoor()[1], today.dUnionBossDoor()[1]);

  DUnionBossDoor door;
  door.dUnionMonsters().push_back(std::make_shared<DUnionMonsters>());
  DUnionBossDoor fought;
  fought.dUnionBossDoorMember().push_back(std::make_shared<DUnionBossDoorMember>());
  // The two lists of a door are judged separately: the source has members but no monsters, so the
  // members are taken over and the monsters stay.
  door.UpdateDUnionBossDoor(fought);
  EXPECT_EQ(door.dUnionMonsters().size(), 1u);
  ASSERT_EQ(door.dUnionBossDoorMember().size(), 1u);
  EXPECT_EQ(door.dUnionBossDoorMember()[0], fought.dUnionBossDoorMember()[0]);

  DUnionMonsterPos monster;
  DUnionMonsterPos other;
  other.setDMonsterPos(std::make_shared<DMonsterPos>());
  monster.UpdateDUnionMonsterPos(other);
  EXPECT_EQ(monster.dMonsterPos(), nullptr) << "an optional record";

  SCPreUnionBossInfo yesterday;
  SCPreUnionBossInfo dropped;
  dropped.dUnionBossDoorClothing().push_back(std::make_shared<DUnionBossDoorClothing>());
  // The destination starts without doors or clothing. The clothing list is filled from the source,
  // and the door list stays empty because neither side has one.
  yesterday.UpdateSCPreUnionBossInfo(dropped);
  EXPECT_EQ(yesterday.dUnionBossDoorClothing()[0], dropped.dUnionBossDoorClothing()[0]);
  EXPECT_TRUE(yesterday.dUnionBossDoor().empty());
}

TEST(SocialUpdate, AllocationLogCopiesTheNumbersSetAndTheNamesPresent) {
  DAllocationLog held;
  held.setOperatorName("a");
  held.setTime(1);
  DAllocationLog target;
  // An empty name that was set is copied as set, while operatorName, unset in the source, keeps
  // "a". The same split holds for the numbers: clothingSn is taken over and time stays 1.
  target.setMemberName("");
  target.setClothingSn(7);
  held.UpdateDAllocationLog(target);
  EXPECT_EQ(held.operatorName(), "a");
  EXPECT_TRUE(held.memberNameSpecified());
  EXPECT_EQ(held.time(), 1);
  EXPECT_EQ(held.clothingSn(), 7);
}

}  // namespace
}  // namespace pb
