/*
 * Holds the two boost records as function-local statics: each is built on its first call and the
 * same object is returned from then on, so references to it stay valid. Through the member
 * pointers the same code can serve both boosts, without branching on kind.
 */
#include "battle/DungeonSelectBoost.h"

#include "state/DataManager.h"
#include "state/DungeonManager.h"

const DungeonSelectBoost& DungeonSelectBoost::exp() {
    // The values are matched to the struct's fields by position. Neighbours often share a type, as
    // the texts do, so a swapped pair would still compile; a field added or moved in the struct
    // has to be followed in both records.
    static const DungeonSelectBoost boost{
        NativeBoostTarget::Boost::Exp,
        3,
        "ItemIcon/exp_boost.png",
        "ExpBtn",
        "DungeonSelect_ExpBoostWindow",
        "短い動画を見てくれたら経験値が5分間1.5倍になるアイテムが必ず1つもらえちゃう",
        "expBoost",
        "expBoostTime",
        "ExpBoostTimeLabel",
        &DataManager::isExpBoost,
        &DataManager::getExpBoostTime,
        &DataManager::setExpBoostTime,
        &DataManager::isExpBoostAd,
        &DungeonManager::setIsExpBoost,
    };
    return boost;
}

const DungeonSelectBoost& DungeonSelectBoost::money() {
    static const DungeonSelectBoost boost{
        NativeBoostTarget::Boost::Money,
        4,
        "ItemIcon/money_boost.png",
        "MoneyBtn",
        "DungeonSelect_MoneyBoostWindow",
        "短い動画を見てくれたらお金が5分間1.5倍になるアイテムが必ず1つもらえちゃう",
        "moneyBoost",
        "moneyBoostTime",
        "MoneyBoostTimeLabel",
        &DataManager::isMoneyBoost,
        &DataManager::getMoneyBoostTime,
        &DataManager::setMoneyBoostTime,
        &DataManager::isMoneyBoostAd,
        &DungeonManager::setIsMoneyBoost,
    };
    return boost;
}
