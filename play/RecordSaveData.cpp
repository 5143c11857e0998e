/*
 * Renders one stored undo entry as labelled text, a line per id list, each list turned into text
 * by Tools::ConvertListIntToStr.
 */
#include "play/RecordSaveData.h"

#include "table/Tools.h"

namespace TorvelGame {

std::string RecordSaveData::ToString() const {
    return "[RecordSaveData]\r\n moveCardStr:" + Tools::ConvertListIntToStr(cards) +
           "\r\n originsStackStr:" + Tools::ConvertListIntToStr(origins) +
           "\r\n orderMoveStr:" + Tools::ConvertListIntToStr(orders) +
           "\r\n flipCardStr:" + Tools::ConvertListIntToStr(flips);
}

}  // namespace TorvelGame
