#pragma once
// Broken layouts, each with what the parser or the checker must say about it.
#include <QString>
#include <vector>

struct Fixture {
    QString text;
    QString message;
};

inline const QString kBlock = R"({"kind": "image", "name": "B", "rect": [3000, 3000, 1500, 900]})";

inline std::vector<Fixture> ParserFixtures() {
    const QString head = R"({"format": 2, "form": "x", "items": [)";
    return {
        {"", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"form": "x"})", "\"format\" must be 2"},
        {R"({"format": 2, "form": "x", "colour": "#000000"})", "unknown key 'colour'"},
        {head + R"({"kind": "blob"}]})", "item 1: unknown kind 'blob'"},
        {head +
             R"({"kind": "wire", "name": "A", "points": [[0, 0], [15, 0]], "colr": "#000000"}]})",
         "item 1 (A): unknown key 'colr' for a wire"},
        {head + R"({"kind": "wire", "points": [[0, 0]]}]})", "two points or more"},
        {head + R"({"kind": "wire", "points": [[0, 0], ["a", 0]]}]})", "not [x, y]"},
        {head + R"({"kind": "label", "name": "L", "rect": [0, 0, 10]}]})", "item 1 (L): \"rect\""},
        {head + R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "align": "middle"}]})",
         "bad \"align\""},
        {head + R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "bold": 1}]})",
         "\"bold\" is not true or false"},
        {head + R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "colour": "red"}]})",
         "bad \"colour\""},
        {head +
             R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "caption": {"E": "x"}}]})",
         "lacks its \"S_CE\""},
        {head +
             R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "caption": {"S_CE": "x", "DE": "y"}}]})",
         "bad language 'DE'"},
        {head + R"({"kind": "gate", "rect": [0, 0, 90, 90]}]})", "a gate needs \"gate\""},
        {head + R"({"kind": "gate", "rect": [0, 0, 90, 90], "gate": "and", "facing": "north"}]})",
         "bad \"facing\""},
        {head + R"({"kind": "gate", "rect": [0, 0, 90, 90], "gate": "and", "inverted": [2]}]})",
         "an inverted input"},
        {head + R"({"kind": "register", "rect": [0, 0, 90, 90], "pins": ["xx"]}]})",
         "unknown pin 'xx'"},
        {head + R"({"kind": "wire", "points": [[0, 0], [15, 0], [15, 15]], "names": ["A"]}]})",
         "one name per segment"},
        {head +
             R"({"kind": "wire", "name": "A", "points": [[0, 0], [15, 0]]}, {"kind": "dot", "name": "A", "at": [0, 0]}]})",
         "control twice: A"},
        {head + R"({"kind": "image", "rect": [0, 0, 10, 10]}]})", "a block needs a name"},
        {head + R"({"kind": "option", "rect": [0, 0, 900, 225], "caption": "p"}]})",
         "an option needs a name"},
        {head + R"({"kind": "option", "name": "O", "rect": [0, 0, 900, 225], "pen": 2}]})",
         "item 1 (O): unknown key 'pen' for an option"},
        {head + R"({"kind": "label", "name": "L", "rect": [0, 0, 10, 10], "parent": "F"}]})",
         "no frame 'F'"},
        {head + R"({"override": "A", "caption": "x"}]})", "need a layout to extend"},
        {head + R"({"kind": "group", "offset": [15], "items": []}]})", "\"offset\""},
        {R"({"format": 2, "form": "y", "extends": "nothing_here"})", "not drawn"},
        {R"({"format": 2, "form": "y", "extends": "v3_131", "items": [{"override": "NoSuch", "caption": "x"}]})",
         "the base layout has no 'NoSuch'"},
        {R"({"format": 2, "form": "y", "extends": "v3_131", "items": [{"override": "Label6", "kind": "wire"}]})",
         "cannot change the kind"},
    };
}

inline std::vector<Fixture> CheckerFixtures() {
    const QString blk = kBlock;
    return {
        {blk + R"(, {"kind": "wire", "points": [[3007, 3000], [3007, 2000]]})",
         "off the 15-twip grid"},
        {blk + R"(, {"kind": "wire", "points": [[3000, 3000], [2000, 2010]]})",
         "a slanted segment"},
        {blk + R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300]]})",
         "a dangling end at 1500,3300"},
        {blk + R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300], [1500, 4500]]},
                    {"kind": "wire", "points": [[2100, 3300], [2100, 4500]]},
                    {"kind": "text", "rect": [1200, 4500, 900, 180], "text": "x"},
                    {"kind": "text", "rect": [2130, 4500, 900, 180], "text": "y"})",
         "no junction dot at 2100,3300"},
        {blk + R"(, {"kind": "rect", "rect": [300, 300, 600, 600], "colour": "#ff0000"})",
         "a value colour"},
        {blk + R"(, {"kind": "wire", "points": [[300, 300], [300, 600]], "colour": "#c0c0c0"},
                    {"kind": "dot", "at": [300, 300]}, {"kind": "dot", "at": [300, 600]})",
         "a value colour"},
        {blk +
             R"(, {"kind": "label", "name": "L", "rect": [300, 300, 300, 180], "caption": "a long caption"})",
         "does not fit its box"},
        {blk +
             R"(, {"kind": "text", "rect": [300, 300, 600, 180], "text": {"S_CE": "ok", "E": "far too long"}})",
         "\"far too long\" (E) does not fit"},
        {blk + R"(, {"kind": "text", "rect": [300, 300, 900, 180], "text": "one"},
                    {"kind": "text", "rect": [450, 360, 900, 180], "text": "two"})",
         "drawn over"},
        {blk + R"(, {"kind": "text", "rect": [2700, 3300, 900, 180], "text": "across"})",
         "across the edge of block B"},
        {blk + R"(, {"kind": "bus", "points": [[300, 1500], [2400, 1500]]},
                    {"kind": "text", "rect": [600, 1410, 900, 180], "text": "on it"})",
         "drawn on bus"},
        {blk + R"(, {"kind": "rect", "rect": [9000, 300, 900, 300]})", "outside the client area"},
        {blk +
             R"(, {"kind": "option", "name": "O", "rect": [300, 300, 900, 225], "caption": {"S_CE": "p", "E": "a page far too long"}})",
         "O: \"a page far too long\" (E) does not fit its box"},
        {blk + R"(, {"kind": "option", "name": "O", "rect": [300, 300, 900, 225], "caption": "p"},
                    {"kind": "text", "rect": [300, 300, 120, 180], "text": "x"})",
         "O: drawn over text \"x\""},
    };
}

// The drawing of the junction fixture done right.
inline const QString kGoodDrawing =
    R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300], [1500, 4500]]},
    {"kind": "wire", "points": [[2100, 3300], [2100, 4500]]}, {"kind": "dot", "at": [2100, 3300]},
    {"kind": "text", "rect": [1050, 4530, 900, 180], "text": "x", "align": "center"},
    {"kind": "text", "rect": [1950, 4530, 900, 180], "text": "y"})";

inline const QString kGroupDrawing = R"({"kind": "group", "offset": [150, 300], "items": [
    {"kind": "wire", "names": ["A", "B"], "points": [[0, 0], [300, 0], [300, 150]]},
    {"kind": "label", "name": "L", "rect": [0, 15, 300, 180], "caption": {"S_CE": "č", "E": "c"}}]})";
