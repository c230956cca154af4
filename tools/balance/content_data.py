"""Hand-written content of Quillmoor: names, descriptions, attributes and roles.

Numbers that follow from the balance curve (statistics, levels, prices of drops) are
computed by make_content.py; everything a player reads is written here by hand.
Attributes: 0 none, 1 fire, 2 water, 3 wood.
"""

NONE, FIRE, WATER, WOOD = 0, 1, 2, 3

# Weapon feel: steady never misses, sharp crits more often, heavy crits every other blow
# but misses a lot.  (kind, hit, critical rank)
STEADY = ("steady", 100, 0)
SHARP = ("sharp", 90, 1)
HEAVY = ("heavy", 70, 2)

# (name, FileName stem, kind, description)
WEAPONS = [
    ("木の棒", "stick_00", STEADY,
     "「伝説の剣」として分割払いで買わされた、ただの木の棒。よく見ると値札が付いたまま。"),
    ("銅の剣", "sword_01", STEADY, "駆け出し冒険者の定番。ちょっと緑色になっている。"),
    ("狩人のナイフ", "dagger_02", SHARP, "よく切れる小刀。急所をねらいやすい。"),
    ("石の斧", "axe_03", HEAVY, "重くて当てにくいが、当たればでかい。"),
    ("鉄の剣", "sword_04", STEADY, "まっすぐで素直な剣。持ち主の性格は関係ない。"),
    ("疾風のレイピア", "rapier_05", SHARP, "風のように速い細剣。会心の一撃が出やすい。"),
    ("鉄のハンマー", "hammer_06", HEAVY, "釘も魔物も打ちのめす大金槌。空振りに注意。"),
    ("騎士の槍", "spear_07", STEADY, "間合いが長く、確実に敵をとらえる槍。"),
    ("暗殺者のダガー", "dagger_08", SHARP, "音もなく急所を突く短剣。借金取りからも逃げられそう。"),
    ("バトルアックス", "axe_09", HEAVY, "戦士の大斧。振り回すと肩がこる。"),
    ("鋼の大剣", "sword_10", STEADY, "鍛え抜かれた鋼の大剣。ローン三十六回払い。"),
    ("月光の刀", "katana_11", SHARP, "月の光を宿した刀。夜の方がよく切れる気がする。"),
    ("巨人の棍棒", "club_12", HEAVY, "巨人の忘れ物。人間が持つには大きすぎる。"),
    ("竜騎士の槍", "spear_13", STEADY, "竜をも貫く名槍。ブレずに敵を突く。"),
    ("妖刀ムラクモ", "katana_14", SHARP, "持つと金運が下がるといわれる妖刀。切れ味は本物。"),
    ("破壊の大槌", "hammer_15", HEAVY, "城壁すら砕く大槌。当たればだいたい勝てる。"),
    ("聖剣アルシオン", "sword_16", STEADY, "聖なる光を放つ剣。質に入れたら一生遊べる。"),
    ("影縫いの短刀", "dagger_17", SHARP, "影ごと敵を縫い止める短刀。会心の一撃が出やすい。"),
    ("天崩しの斧", "axe_18", HEAVY, "ひと振りで天が崩れると伝わる大斧。"),
    ("神槍ヴェルグ", "spear_19", STEADY, "神々の戦で使われた槍。決して的を外さない。"),
    ("斬鉄剣", "katana_20", SHARP, "鉄も借用書も一刀両断。"),
    ("星砕きの鉄槌", "hammer_21", HEAVY, "流れ星を打ち返したという伝説の鉄槌。"),
    ("黄金の剣", "sword_22", STEADY, "純金製。切れ味より売値が気になる。"),
    ("真・伝説の剣", "sword_23", ("sharp", 95, 1), "今度こそ本物の伝説の剣。値札は付いていない。"),
]

# (name, FileName stem, description)
ARMORS = [
    ("布の服", "cloth_00", "ふつうの布の服。ところどころ穴が空いている。"),
    ("旅人のマント", "cloak_01", "雨風をしのげる丈夫なマント。"),
    ("革の鎧", "leather_02", "なめした革の鎧。動きやすい。"),
    ("うろこの鎧", "scale_03", "魚のうろこを縫い合わせた鎧。ちょっと生臭い。"),
    ("鎖かたびら", "chain_04", "細い鎖を編んだ鎧。ジャラジャラうるさい。"),
    ("鉄の鎧", "iron_05", "しっかりした鉄の鎧。重いが頼りになる。"),
    ("賢者のローブ", "robe_06", "賢者が着ていたローブ。着ても賢くはならない。"),
    ("鋼の鎧", "steel_07", "鍛えた鋼の鎧。たいていの攻撃をはじき返す。"),
    ("忍び装束", "ninja_08", "闇にまぎれる黒装束。借金取りの目もごまかせる…かも。"),
    ("騎士の鎧", "knight_09", "王国騎士団の正式な鎧。払い下げ品。"),
    ("ミスリルメイル", "mithril_10", "軽くて硬い魔法銀の鎧。"),
    ("精霊の衣", "spirit_11", "精霊が織ったといわれる衣。ほんのり温かい。"),
    ("竜鱗の鎧", "dragon_12", "竜のうろこで作った鎧。炎にも負けない。"),
    ("魔導士の法衣", "mage_13", "魔力を編み込んだ法衣。着心地はふつう。"),
    ("英雄の鎧", "hero_14", "歴代の英雄が身につけた鎧。借金までは守ってくれない。"),
    ("不動の大鎧", "fortress_15", "どんな攻撃にもびくともしない大鎧。歩くのは遅い。"),
    ("聖騎士の鎧", "paladin_16", "聖なる加護を受けた白銀の鎧。"),
    ("天女の羽衣", "celestial_17", "天女が落としていった羽衣。返すべきか迷う。"),
    ("黒曜の鎧", "obsidian_18", "黒曜石を削り出した鎧。夜に着ると見えなくなる。"),
    ("オリハルコンの鎧", "orichalcum_19", "幻の金属で作られた鎧。値段も幻級。"),
    ("竜王の鎧", "dragonlord_20", "竜王のうろこで作った鎧。着ると少しえらくなった気分。"),
    ("星の衣", "star_21", "星の光を織り込んだ衣。キラキラして目立つ。"),
    ("黄金の鎧", "gold_22", "純金製の鎧。重いし目立つし狙われる。"),
    ("真・伝説の鎧", "legend_23", "真・伝説の剣と対になる鎧。もう借金はしない。"),
]

# Item ids are fixed by the game: 0-2 recovery, 3 EXP boost, 4 gold boost,
# 5 weapon material, 6 armor material.  (name, FileName, price, description)
ITEMS = [
    ("やくそう", "potion_s.png", 30, "HPを100回復する。苦いけどよく効く。"),
    ("上やくそう", "potion_m.png", 80, "HPを200回復する。ちょっと高級なやくそう。"),
    ("秘伝の霊薬", "potion_l.png", 800, "HPを1000回復する。一子相伝のありがたい薬。"),
    ("経験値の書", "exp_boost.png", 1000, "5分間、手に入る経験値が1.5倍になる。"),
    ("招き小判", "money_boost.png", 1000, "5分間、手に入るお金が1.5倍になる。"),
    ("武器強化石", "weapon_stone.png", 100, "武器の強化に使う石。たくさん集めて強くなろう。"),
    ("防具強化石", "armor_stone.png", 100, "防具の強化に使う石。たくさん集めて硬くなろう。"),
]

# Monster roles shape the statistics around the curve of their tier:
# (hp, def, atk, exp, hit, critical rank) as multipliers / absolute values.
ROLES = {
    "basic": (1.00, 1.00, 1.00, 1.00, 85, 0),
    "tough": (1.30, 1.40, 0.80, 1.20, 80, 0),
    "swift": (0.75, 0.80, 1.00, 0.90, 95, 1),
    "brute": (1.10, 0.90, 1.25, 1.10, 75, 1),
    "rare": (0.45, 2.80, 0.60, 6.00, 70, 0),
    "boss": (1.00, 1.20, 1.00, 3.00, 90, 1),
    "heavyboss": (1.00, 1.10, 0.90, 3.00, 80, 2),
    "rareboss": (1.25, 1.60, 1.05, 6.00, 90, 1),
}

# Every dungeon: name, picture, main attribute, its two new ordinary monsters and its boss.
# Monster tuples: (name, FileName, attribute, role, description)
DUNGEONS = [
    ("はじまりの草原", "d00_grassland.png", [
        ("スライム", "slime.png", NONE, "basic", "草原でぷるぷる震えている。借金はない。"),
        ("ツノウサギ", "horn_rabbit.png", WOOD, "swift", "頭のツノで突進してくる。晩ごはんにはならない。"),
    ], ("ビッグスライム", "big_slime.png", NONE, "boss", "スライムが食べすぎた姿。草原のちょっとしたボス。")),
    ("ささやきの森", "d01_forest.png", [
        ("マンドラゴラ", "mandrake.png", WOOD, "basic", "引っこ抜くと悲鳴をあげる。耳をふさいで戦おう。"),
        ("モリコウモリ", "forest_bat.png", NONE, "swift", "森の暗がりから飛んでくる。夜更かしが得意。"),
    ], ("トレント", "treant.png", WOOD, "boss", "森の番人の古木。ひそひそ話の犯人。")),
    ("しずくの湖畔", "d02_lake.png", [
        ("ケロナイト", "kero_knight.png", WATER, "tough", "騎士にあこがれるカエル。盾はハスの葉。"),
        ("ミズタマスライム", "water_slime.png", WATER, "basic", "水でできたスライム。のどがかわいたら危険。"),
    ], ("ヌシガメ", "lake_turtle.png", WATER, "boss", "湖のヌシ。百年ぶりに起こされて機嫌が悪い。")),
    ("からから砂漠", "d03_desert.png", [
        ("ヒサソリ", "fire_scorpion.png", FIRE, "brute", "燃えるしっぽのサソリ。刺されると熱い。"),
        ("トゲサボテン", "cactus.png", WOOD, "tough", "歩くサボテン。抱きつかれると大変。"),
    ], ("サンドワーム", "sandworm.png", FIRE, "heavyboss", "砂の中を泳ぐ大ミミズ。旅人の荷物を丸のみにする。")),
    ("わすれられた古城", "d04_castle.png", [
        ("ガイコツ兵", "skeleton.png", NONE, "basic", "城を守り続ける骨の兵士。給料は未払い。"),
        ("カラッポ鎧", "empty_armor.png", NONE, "tough", "中身のない鎧。ノックすると反響する。"),
    ], ("亡霊騎士", "ghost_knight.png", NONE, "boss", "主を失った騎士の亡霊。忠誠心だけは残っている。")),
    ("どろどろ沼地", "d05_swamp.png", [
        ("ヌマワニ", "swamp_croc.png", WATER, "brute", "沼にひそむワニ。目だけ出して待っている。"),
        ("ドクダケ", "poison_mushroom.png", WOOD, "swift", "毒の胞子をまき散らすキノコ。食べてはいけない。"),
    ], ("ヌマヒドラ", "swamp_hydra.png", WOOD, "boss", "首がたくさんある沼の主。ケンカの相手はだいたい自分。")),
    ("ごうごう火山", "d06_volcano.png", [
        ("ファイアバード", "fire_bird.png", FIRE, "swift", "火の粉をまいて飛ぶ鳥。焼き鳥ではない。"),
        ("ヨウガンゴーレム", "lava_golem.png", FIRE, "tough", "溶岩でできた巨人。近くにいるだけで汗が出る。"),
    ], ("イフリート", "ifrit.png", FIRE, "heavyboss", "火山に住む炎の魔人。怒ると噴火する。")),
    ("こちこち氷窟", "d07_icecave.png", [
        ("ユキダルマン", "snowman.png", WATER, "tough", "雪だるまが魔物になった。春がこわい。"),
        ("アイスウルフ", "ice_wolf.png", WATER, "swift", "氷の牙を持つ狼。群れるとやっかい。"),
    ], ("フロストクイーン", "frost_queen.png", WATER, "boss", "氷窟の女王。態度も吹雪も冷たい。")),
    ("ゆうれい屋敷", "d08_mansion.png", [
        ("ガタガタ家具", "poltergeist.png", NONE, "brute", "勝手に動き出す家具。夜中に模様替えをする。"),
        ("ノロイ人形", "curse_doll.png", NONE, "swift", "目が合うと呪われる人形。髪がのびる。"),
    ], ("ヤシキバロン", "mansion_baron.png", NONE, "boss", "屋敷の主を名乗る男爵。家賃は払っていない。")),
    ("天空の塔", "d09_tower.png", [
        ("ハーピー", "harpy.png", WOOD, "swift", "半分鳥の魔物。歌は上手いが音程が独特。"),
        ("カミナリグモ", "thunder_cloud.png", FIRE, "brute", "雷を落とす黒い雲。へそを隠そう。"),
    ], ("ガーゴイル", "gargoyle.png", NONE, "heavyboss", "塔の屋根にいる石像の魔物。動くとは思わなかった。")),
    ("海底神殿", "d10_temple.png", [
        ("マーマン", "merman.png", WATER, "basic", "三つ又の槍を持つ魚人。泳ぎは速い。"),
        ("オオダコ", "big_octopus.png", WATER, "tough", "神殿に住みついた大ダコ。八本の手で殴ってくる。"),
    ], ("クラーケン", "kraken.png", WATER, "boss", "船をも沈める海の怪物。神殿の家主。")),
    ("魔の樹海", "d11_jungle.png", [
        ("ヒトクイソウ", "man_eater.png", WOOD, "brute", "人を食べる花。好き嫌いは多い。"),
        ("ダークエルフ", "dark_elf.png", WOOD, "swift", "樹海にひそむ弓の名手。冒険者を迷わせる。"),
    ], ("エルダートレント", "elder_treant.png", WOOD, "heavyboss", "千年生きた大樹の魔物。トレントの親戚。")),
    ("竜の巣", "d12_dragon.png", [
        ("レッサードラゴン", "lesser_dragon.png", FIRE, "brute", "まだ若い竜。それでも十分強い。"),
        ("リザードマン", "lizardman.png", FIRE, "basic", "竜に仕えるトカゲの戦士。しっぽ自慢。"),
    ], ("クリムゾンドラゴン", "crimson_dragon.png", FIRE, "boss", "紅に燃える竜。財宝を溜め込んでいる。")),
    ("魔王城", "d13_demoncastle.png", [
        ("デーモン兵", "demon_soldier.png", NONE, "tough", "魔王軍の一般兵。残業が多い。"),
        ("ウィッチ", "witch.png", WATER, "swift", "魔王城の魔女。大鍋でなにかを煮ている。"),
    ], ("魔王ゴルドス", "demon_lord.png", NONE, "heavyboss", "世界を支配しようとする魔王。実は城のローンが残っている。")),
    ("混沌の深淵", "d14_abyss.png", [
        ("カオスビースト", "chaos_beast.png", FIRE, "brute", "混沌から生まれた獣。何の動物かはわからない。"),
        ("ヴォイドアイ", "void_eye.png", WATER, "basic", "深淵からこちらを見つめる目。目を合わせてはいけない。"),
    ], ("アビスキング", "abyss_king.png", WOOD, "boss", "深淵の底に君臨する王。すべての魔物の親玉。")),
]

# Rare monsters and rare bosses of the normal dungeons, one pair for every three dungeons.
RARES = [
    (("ゴールドスライム", "gold_slime.png", NONE, "rare", "金色に輝くスライム。倒すとお金がざくざく。すぐ逃げる…気がする。"),
     ("キングゴールドスライム", "king_gold_slime.png", NONE, "rareboss", "黄金スライムの王様。体の九割が金でできている。")),
    (("コバンガエル", "koban_frog.png", WATER, "rare", "小判を背負ったカエル。お金がカエってくる縁起もの。"),
     ("ガマダイミョウ", "gama_daimyo.png", WATER, "rareboss", "小判ガエルたちの殿様。年貢はきびしい。")),
    (("マネキネコ", "maneki_neko.png", FIRE, "rare", "お金を招く猫の置物が動き出した。手招きがしつこい。"),
     ("ダイマネキ", "dai_maneki.png", FIRE, "rareboss", "家ほどもある招き猫。千万両の小判を抱えている。")),
    (("ジュエルパピー", "jewel_pup.png", WOOD, "rare", "宝石のうろこを持つ子竜。なでると宝石が落ちる。"),
     ("ジュエルドラゴン", "jewel_dragon.png", WOOD, "rareboss", "全身が宝石の竜。ひとかけらで家が建つ。")),
    (("ゴールデンガーディアン", "golden_guardian.png", NONE, "rare", "財宝を守る黄金の番人。体ごと持って帰りたい。"),
     ("マモン", "mammon.png", NONE, "rareboss", "強欲の魔神。闇金とは古い付き合いらしい。")),
]

# Hard mode: the same fifteen places, overrun by stronger monsters.
# For every dungeon one new ordinary monster and one new boss.
HARD = [
    (("ボウソウギュウ", "rampage_bull.png", NONE, "brute", "草原を駆け回る暴れ牛。赤い借用書を見ると突進してくる。"),
     ("ベヒーモス", "behemoth.png", NONE, "heavyboss", "草原を踏み荒らす大魔獣。はじまりの草原はもう平和ではない。")),
    (("ワイルドベア", "wild_bear.png", WOOD, "tough", "森の主になった大熊。はちみつの取り立てがきびしい。"),
     ("ユグドラ", "yggdra.png", WOOD, "boss", "森のすべての木の母。ささやきは呪文になった。")),
    (("ヌシナマズ", "lord_catfish.png", WATER, "basic", "湖の底で地震を起こす大ナマズ。ヒゲが自慢。"),
     ("ミズチ", "mizuchi.png", WATER, "boss", "湖に住む竜王。しずくの一滴が岩を砕く。")),
    (("スフィンクス", "sphinx.png", FIRE, "tough", "なぞなぞを出す砂漠の番人。答えは「借金」。"),
     ("ファラオ", "pharaoh.png", FIRE, "heavyboss", "砂漠の王墓からよみがえった王。金の棺で寝ている。")),
    (("デュラハン", "dullahan.png", NONE, "brute", "首のない騎士。自分の首をいつも探している。"),
     ("リッチ", "lich.png", NONE, "boss", "不死の王。古城を丸ごと呪いで満たした。")),
    (("ボグゴーレム", "bog_golem.png", WOOD, "tough", "泥でできた巨人。洗濯物の天敵。"),
     ("ヌマババ", "swamp_hag.png", WOOD, "boss", "沼の大魔女。利息の計算だけは闇金より早い。")),
    (("サラマンダー", "salamander.png", FIRE, "swift", "炎の中に住むトカゲ。火山の温泉が好き。"),
     ("ヴォルカン", "volcan.png", FIRE, "heavyboss", "炎の帝王。怒らせると大陸がひとつ燃える。")),
    (("フェンリル", "fenrir.png", WATER, "swift", "氷窟の大狼。ひと吠えで吹雪が起こる。"),
     ("ブリザルド", "blizzard_emperor.png", WATER, "boss", "氷の帝王。夏はずっと寝ている。")),
    (("バンシー", "banshee.png", NONE, "swift", "泣き叫ぶ女の亡霊。屋敷の騒音問題の元凶。"),
     ("ノーライフ伯爵", "nolife_count.png", NONE, "boss", "屋敷の真の主。男爵に部屋を又貸ししていた。")),
    (("サンダーバード", "thunderbird.png", FIRE, "brute", "雷をまとう巨鳥。羽ばたくたびに停電する。"),
     ("ジズ", "ziz.png", FIRE, "heavyboss", "空をおおう大怪鳥。塔のてっぺんは巣だった。")),
    (("シーサーペント", "sea_serpent.png", WATER, "basic", "海の大蛇。神殿の柱に巻きついて寝ている。"),
     ("リヴァイアサン", "leviathan.png", WATER, "boss", "海の王。クラーケンはこの魔物のペットだった。")),
    (("ドライアド", "dryad.png", WOOD, "swift", "樹海の木の精。迷った者をさらに迷わせる。"),
     ("グリーンマン", "green_man.png", WOOD, "heavyboss", "樹海そのものが目覚めた姿。歩くと森が動く。")),
    (("ワイバーン", "wyvern.png", FIRE, "brute", "竜の巣を守る翼竜。急降下がこわい。"),
     ("エンシェントドラゴン", "ancient_dragon.png", FIRE, "boss", "世界で最初の竜。寝ぼけて火を吹く。")),
    (("アークデーモン", "arch_demon.png", NONE, "tough", "魔王軍の幹部。部下の残業代は払っている。"),
     ("真魔王ゴルドス", "true_demon_lord.png", NONE, "heavyboss", "ローンを完済して本気を出した魔王。")),
    (("ナイトメア", "nightmare.png", WATER, "swift", "悪夢を運ぶ黒馬。借金の夢を見せてくる。"),
     ("カオス", "chaos_avatar.png", WOOD, "boss", "混沌そのものが形をとった姿。世界の最後の敵。")),
]

# Rare monsters and rare bosses of the hard dungeons, one pair for every five dungeons.
HARD_RARES = [
    (("プラチナスライム", "platinum_slime.png", NONE, "rare", "白金のスライム。ゴールドスライムの上司。"),
     ("ミリオネアスライム", "millionaire_slime.png", NONE, "rareboss", "百万長者のスライム。金持ちなのにケチ。")),
    (("ダイヤゴーレム", "diamond_golem.png", WATER, "rare", "ダイヤモンドでできた巨人。とにかく硬い。"),
     ("ダイヤキング", "diamond_king.png", WATER, "rareboss", "ダイヤゴーレムの王。王冠もダイヤ。")),
    (("レインボードラゴン", "rainbow_dragon.png", FIRE, "rare", "虹色に光る竜。出会えたらとても幸運。"),
     ("ゴルドラ", "gold_dragon.png", FIRE, "rareboss", "黄金の竜。寝床は金貨の山。")),
]
