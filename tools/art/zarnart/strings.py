"""Captions baked into images, by language: 0 English, 1 traditional Chinese,
2 simplified Chinese. A list stands for several lines."""

T = {
    # game table
    "prompt": ["Hint", "提示", "提示"],
    "reselect": ["Reset", "重選", "重选"],
    "pass": ["Pass", "過牌", "过牌"],
    "play": ["Play", "出牌", "出牌"],
    "ready": ["Ready", "準備", "准备"],
    "pass_text": ["Pass", "過牌", "过牌"],
    "win": ["Wins", "勝局", "胜局"],
    "lost": ["Losses", "負局", "负局"],
    "topScore": ["Top score", "最高分", "最高分"],
    "gameover_successful": ["Challenge won!", "挑戰成功", "挑战成功"],
    "gameover_failed": ["Challenge lost", "挑戰失敗", "挑战失败"],
    "gameover_return": ["Back to table", "返回牌桌", "返回牌桌"],
    "gameover_newgame": ["New game", "新遊戲", "新游戏"],
    "new_record": ["New record!", "新紀錄", "新纪录"],
    # main menu
    "freemode": ["Free Mode", "自由模式", "自由模式"],
    "chipmode": ["Chip Mode", "籌碼模式", "筹码模式"],
    "help": ["Help", "遊戲幫助", "游戏帮助"],
    "startgame": ["New Chip Match", "開始新比賽", "开始新比赛"],
    "continue": ["Continue", "繼續比賽", "继续比赛"],
    "resume": ["Resume", "繼續牌局", "继续牌局"],
    "logo_sub": ["CLASSIC CARD GAME", "經典紙牌遊戲", "经典纸牌游戏"],
    # outside classic mode
    "dealcode_btn": ["Enter a deal code", "輸入牌局代碼", "输入牌局代码"],
    "dealcode_play": ["Play this deal", "開始這一局", "开始这一局"],
    "replay": [["Play this", "deal again"], ["再玩", "這一局"], ["再玩", "这一局"]],
    "sort_value": [["By", "value"], ["按", "點數"], ["按", "点数"]],
    "sort_suit": [["By", "suit"], ["按", "花色"], ["按", "花色"]],
    "stats_reset": ["Reset statistics", "重設統計", "重置统计"],
    "stats_reset_msg": [["Reset every statistic?", "This cannot be undone."],
                        ["確定要重設所有統計嗎？", "重設後無法恢復。"],
                        ["确定要重置所有统计吗？", "重置后无法恢复。"]],
    # dialog
    "inquiry_ok": ["OK", "確定", "确定"],
    "inquiry_cancel": ["Cancel", "取消", "取消"],
    "quit_inquiry_msg": [["Leave this game and", "return to the main menu?"],
                         ["確定要離開牌桌，", "返回主選單嗎？"],
                         ["确定要离开牌桌，", "返回主菜单吗？"]],
    "clear_inquiry_msg": [["Clear every game record?", "This cannot be undone."],
                          ["確定要清除所有遊戲記錄嗎？", "清除後無法恢復。"],
                          ["确定要清除所有游戏记录吗？", "清除后无法恢复。"]],
}

# Language choice buttons, each in its own language.
LANGUAGE_BUTTONS = [("English_btn", "English", 0), ("fantizhognwen_btn", "繁體中文", 1),
                    ("jiantizhongwen_btn", "简体中文", 2)]
