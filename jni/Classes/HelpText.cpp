/*
 * Holds the help panel's wording as fixed-size UTF-8 rows, one table for the basics and one for
 * comparison, scoring and modes. Both tables use the same language index, and the two rows of a
 * language belong together: the order of ranks and suits stands in the first table in English but
 * in the second in Chinese. The first table also has four paragraphs in English and three in
 * Chinese, so a paragraph number does not carry over between languages. Including the header
 * matters, as its extern declarations give these const arrays external linkage.
 */
#include "HelpText.h"

// Shown exactly as stored: paragraphs start with spaces, and the English apostrophes are grave
// accents (U+0060).

const char helpText[3][1500] = {
    // English
    "     Zarn is a popular poker game, with rules easy to learn. It is very dynamic and exciting intense. Each player "
    "plays for himself, but it need to cooperate with each other as much as possible to achieve the greatest benefit. "
    "The relationship between the enemy an ourselves is rapidly changing. \n"
    "     The one who gets diamond 3 plays first, and the card he or she plays should include diamond 3. The active "
    "player can bing out any cards he or she wants, but the one who follows should only bring out cards which are "
    "larger than the active player`s. It`s your turn but you don`t want to bring out any cards or you have no cards to "
    "play with,choose pass for next player. The player who freed cards first and foremost is the winner of this game.\n"
    "     The cards are displayed in such sequential orders: 2>A>K>Q>J>10>9>8>7>6>5>4>3,Spade>Heart>Club>Diamond. When "
    "number of the cards equal, we compare with suits.\n"
    "     Types of cards in the game:(1)Single: a single card;(2)Pair: two cards with the same number;(3)Three: three "
    "cards with the same number;(4)Straight:five sequential cards;(5)Straight flush:five sequential cards with same "
    "suit;(6)Five same suits:but not straight flush, example heart '278JK';(7)Three with a pair:for example "
    "99955;(8)Four with a single:for example 4444K.(9)Dragon:thirteen sequential cards,A2345678910JQK.",
    // traditional Chinese
    "     "
    "Zarn規則簡單易學，打法精彩激烈，且變化多端，雖每個玩家各自爲戰，但需要在相互配合中盡量求得最大利益，這使得遊戲中的"
    "敵我關系瞬息萬變。\n"
    "     "
    "牌型介紹：（1）單張：單一一張牌（2）對子：兩張數字相同的牌（3）三張：三張數字相同的牌（4）雜順：五張數字連續花色不"
    "同的牌（5）同花五：五張花色相同數字不連續的牌（6）葫蘆：3張數字相同的牌加上一個對子（7）鐵支：4張數字相同的牌加任"
    "意一張牌（8）同花順：五張數字連續且花色相同的牌（9）一條龍：13張數字連續的牌\n"
    "     "
    "規則：拿到方塊3的玩家先出牌，且所出的牌中必須包含方塊3。率先出完所有牌的玩家獲勝。輪到你打牌但是你不想出牌或者沒有"
    "牌可打，選擇過牌就會輪到下一家。",
    // simplified Chinese
    "     "
    "Zarn规则简单易学，打法精彩激烈，且变化多端，虽每个玩家各自为战，但需要在相互配合中尽量求得最大利益，这使得游戏中的"
    "敌我关系瞬息万变。\n"
    "     "
    "牌型介绍：（1）单张：单一一张牌（2）对子：两张数字相同的牌（3）三张：三张数字相同的牌（4）杂顺：五张数字连续花色不"
    "同的牌（5）同花五：五张花色相同数字不连续的牌（6）葫芦：3张数字相同的牌加上一个对子（7）铁支：4张数字相同的牌加任"
    "意一张牌（8）同花顺：五张数字连续且花色相同的牌（9）一条龙：13张数字连续的牌\n"
    "     "
    "规则：拿到方块3的玩家先出牌，且所出的牌中必须包含方块3。率先出完所有牌的玩家获胜。轮到你打牌但是你不想出牌或者没有"
    "牌可打，选择过牌就会轮到下一家。",
};

// A row must fit its 2000 bytes with the terminating zero, or the file does not compile; at three
// bytes for a Chinese character, that is at most 666 of them. The rest of a row is filled with
// zeros, so sizeof gives the capacity and not the text length. Adjacent literals join with nothing
// between them, so a space at a break has to stand inside the quotes. The text is separate from
// the scoring code and has to be kept in step by hand: by the Chinese wording, ten cards left with
// one 2 among them cost 10 x 2 x 2 = 40 points.
const char helpText1[3][2000] = {
    // English
    "       Rules:(1)Only the type with the same number of sheets can be compared , for example:99>88,J>6,but can not "
    "be compared with 99 and K.(2)Single card:compare with number first, When numbers of the cards equal, compare with "
    "suits. Pair and Three are similar with single.(3)Other types compare with the largest card:three with a pair, "
    "compare with each other by the three cards.Four with a single,compare the four.Five same suits compare with the "
    "largest single card in the five. A straight compare with the final card,A2345 < 23456 < 34567 < ... < 910JQK < "
    "10JQKA.(4)Types with Five sheets,the largest is Straight flush,Four with a single second,Three with a pair the "
    "third,the fourth Five same suits, Staight minimum.(5)Dragon is larger than any types of cards.\n"
    "     Caculate:How many sheets remained when the end of a game, how many points he or she will lost. If the "
    "remaining number is greater than nine, then double points; If there are zarn in remaining cards, how many zarn "
    "there are, how many times the point doubled. All losers points together is the winner`s point.\n"
    "     Game mode: Player can playing game without restriction in free mode. In the chip mode, game will be "
    "terminated when some player gambled away all chips. If you gain highest chip at this moment, then you win the "
    "game. After successful challenge, you can continue to challenge the next level",
    // traditional Chinese
    "       "
    "大小比較：（1）只有張數相同的牌可以比較大小，例如：對9比對8大，7比K小，但是不能比較對9和K。（2）單張牌的大小：首先"
    "比較牌點，如果牌點相同則比較牌的花色。牌點從大到小依次爲：2 A K Q J 10 9 8 7 6 5 4 "
    "3。花色從大到小順序爲：黑桃，紅桃，梅花，方塊。如：黑桃9大于紅桃9，紅桃6大于梅花6，梅花2大于方塊2。（3）其他牌型在"
    "進行比較時都取其中一張最大的牌按單張的方式進行比較：三個帶一對（葫蘆）時，取三張中最大的一張。四個帶單張（金剛）時"
    "，取四個中最大的一張進行比較。同花五先以其中最大的牌的數字大小比較，若相同，則比較其中次大的牌，以此類推，若五張牌"
    "數字全相同，則比較花色。順子取最後一張進行比較，A2345 < 23456 < 34567 < ... < 910JQK < "
    "10JQKA（4）五張牌的牌型中，同花順最大，金剛第二，葫蘆第三，同花五第四，雜順最小。（5）一條龍大過任何牌型，直接脫手"
    "。\n"
    "     "
    "計分：未出完牌的玩家，剩多少張牌就扣多少分；若剩余張數大于9，則扣分翻一番；若剩余牌中有2，有幾張2扣分翻幾番。所有"
    "輸家的扣分加在一起，就是贏家的得分。\n"
    "     "
    "遊戲模式:在自由模式中玩家可以不受限制的一直玩下去;"
    "在籌碼模式中某位玩家輸完籌碼則遊戲結束，此時如果您的籌碼最多，則挑戰成功，否則失敗。挑戰成功後可以繼續挑戰下一進"
    "度",
    // simplified Chinese
    "大小比较：（1）只有张数相同的牌可以比较大小，例如：对9比对8大，7比K小，但是不能比较对9和K。（2）单张牌的大小：首先"
    "比较牌点，如果牌点相同则比较牌的花色。牌点从大到小依次为：2 A K Q J 10 9 8 7 6 5 4 "
    "3。花色从大到小顺序为：黑桃，红桃，梅花，方块。如：黑桃9大于红桃9，红桃6大于梅花6，梅花2大于方块2。（3）其他牌型在"
    "进行比较时都取其中一张最大的牌按单张的方式进行比较：三个带一对（葫芦）时，取三张中最大的一张。四个带单张（金刚）时"
    "，取四个中最大的一张进行比较。同花五先以其中最大的牌的数字大小比较，若相同，则比较其中次大的牌，以此类推，若五张牌"
    "数字全相同，则比较花色。顺子取最后一张进行比较，A2345 < 23456 < 34567 < ... < 910JQK < "
    "10JQKA（4）五张牌的牌型中，同花顺最大，金刚第二，葫芦第三，同花五第四，杂顺最小。（5）一条龙大过任何牌型，直接脱手"
    "。\n"
    "     "
    "计分：未出完牌的玩家，剩多少张牌就扣多少分；若剩余张数大于9，则扣分翻一番；若剩余牌中有2，有几张2扣分翻几番。所有"
    "输家的扣分加在一起，就是赢家的得分。\n"
    "     "
    "游戏模式:在自由模式中玩家可以不受限制的一直玩下去;"
    "在筹码模式中某位玩家输完筹码则游戏结束，此时如果您的筹码最多，则挑战成功，否则失败。挑战成功后可以继续挑战下一进"
    "度",
};
