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
        {head + R"({"kind": "text", "rect": [0, 0, 10, 10], "text": "mr", "overline": 1}]})",
         "\"overline\" is not true or false"},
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
        // A multiplexer's, decoder's or comparator's pins: known sides and words, each once,
        // making one block; what a comparator compares; the labels of its words.
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "adder", "pins": {"left": ["d0"]}}]})",
         "\"pins\" on a adder box"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": "=", "pins": {"left": ["d0"]}}]})",
         "a comparator has operands a and b and outputs, no data, select or enable"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "pins": {"left": ["a", "b"], "right": ["q"]}}]})",
         "a comparator's \"compares\" is \">\" or \"=\""},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": "<", "pins": {"left": ["a", "b"], "right": ["q"]}}]})",
         "bad \"compares\" '<'"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": ">", "pins": {"left": ["a", "b"], "right": ["q1", "q0"]}}]})",
         "only an equality compares bit by bit"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": "=", "pins": {"left": ["a", "a0"], "right": ["q"]}}]})",
         "operand a is drawn as one line or as bits"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "compares": "=", "pins": {"left": ["d0", "d1"], "top": ["s0"], "right": ["q"]}}]})",
         "\"compares\" on a mux box"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "a1"], "top": ["s0"], "right": ["q"]}}]})",
         "only a comparator has operands a and b"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "d1"], "top": ["s0"], "right": ["q"]}, "values": {"d2": "L"}}]})",
         "\"values\" names 'd2', which is no pin of the box"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": "=", "pins": {"left": ["a"], "right": ["q"]}, "values": {"a": {"label": "L", "base": 8}}}]})",
         "the value of a is read in base 2 or 16"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "comparator", "compares": "=", "pins": {"left": ["a"], "right": ["q"]}, "values": {"a": {"label": "L", "bits": [1, 4]}}}]})",
         "the bits of a are not [high, low]"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "values": {"s": "L"}}]})",
         "\"values\" without \"pins\""},
        {head + R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": ["d0"]}]})",
         "\"pins\" is not an object of sides"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"north": ["d0"]}}]})",
         "unknown side 'north'"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["x1"]}}]})",
         "unknown pin 'x1'"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d01"]}}]})",
         "unknown pin 'd01'"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "d1"], "top": ["s0", "s0"], "right": ["q"]}}]})",
         "pin 's0' twice"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "d2"], "top": ["s0"], "right": ["q"]}}]})",
         "numbered below 2^k"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "d1"], "top": ["s1"], "right": ["q"]}}]})",
         "selects are s0 to s<k-1>"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "mux", "pins": {"left": ["d0", "d1"], "top": ["s0"], "right": ["q0"]}}]})",
         "one output, \"q\""},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "caption": "DC", "pins": {"left": ["d0", "d1"], "right": ["q0"]}}]})",
         "an encoder (data inputs) captioned \"DC\""},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "caption": "CD", "pins": {"left": ["s0"], "right": ["q0", "q1"]}}]})",
         "a decoder (selects) captioned \"CD\""},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "pins": {"left": ["s0"], "right": ["q2"]}}]})",
         "outputs numbered below 2^k"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "pins": {"left": ["d0", "d1", "d2"], "right": ["q0"]}}]})",
         "an encoder's data inputs are numbered below 2^k"},
        {head +
             R"({"kind": "box", "rect": [0, 0, 90, 90], "box": "decoder", "pins": {"left": ["d0", "s0"], "right": ["q0"]}}]})",
         "an encoder has data inputs, no selects"},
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
        // What a student cannot read: each rule with a drawing it refuses.
        {blk + R"(, {"kind": "text", "rect": [600, 1410, 900, 180], "text": "crossed"},
                    {"kind": "wire", "name": "W", "points": [[900, 1200], [900, 1800]]})",
         "text \"crossed\" at 600,1410: crossed by wire W at 900,"},
        // A brace's tick drawn as a rect of no height, run into a label's letters.
        {blk + R"(, {"kind": "text", "rect": [600, 1410, 900, 180], "text": "touched"},
                    {"kind": "rect", "name": "T", "rect": [450, 1500, 300, 0]})",
         "text \"touched\" at 600,1410: touched by line T at"},
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 600], [1500, 600]]},
                    {"kind": "wire", "name": "W2", "points": [[600, 630], [1500, 630]]})",
         "W1: runs beside W2 0 px apart over 60 px from 600,600"},
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 900], [1200, 900]]},
                    {"kind": "wire", "name": "W2", "points": [[1230, 900], [2000, 900]]})",
         "W1: stops end to end with W2 2 px apart at 1200,900"},
        {blk + R"(, {"kind": "dot", "name": "D1", "at": [300, 300]},
                    {"kind": "dot", "name": "D2", "at": [330, 300]})",
         "D1: a second junction dot D2 at 330,300"},
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 1200], [1200, 1200]]},
                    {"kind": "wire", "name": "W2", "points": [[1200, 1200], [2100, 1200]]},
                    {"kind": "label", "name": "A1", "rect": [600, 1125, 150, 150], "caption": "<"},
                    {"kind": "label", "name": "A2", "rect": [1500, 1125, 150, 150], "caption": "<"})",
         "A1: a second arrow head A2 on its wire at 1575,1200"},
        {blk +
             R"(, {"kind": "register", "name": "R", "rect": [300, 300, 600, 300], "pins": ["ld", "inc", "dec", "cl"]})",
         "R: pin ld crowded by its neighbours"},
        {blk +
             R"(, {"kind": "register", "name": "R", "rect": [300, 300, 300, 300], "caption": "Q", "pins": ["ld"]})",
         "R: pin ld over the caption \"Q\""},
        {blk + R"(, {"kind": "register", "name": "R", "rect": [300, 300, 600, 600], "pins": ["D"]},
                    {"kind": "text", "rect": [750, 510, 600, 180], "text": "CLK"})",
         "text \"CLK\" at 750,510: clipped by the edge of R (S_CE)"},
        {blk +
             R"(, {"kind": "image", "name": "C", "rect": [300, 300, 450, 300], "caption": "Pomeracki blok"})",
         "C: \"Pomeracki blok\" (S_CE) clipped by its box"},
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 2400], [1500, 2400]]},
                    {"kind": "wire", "name": "W2", "points": [[900, 2445], [900, 2700]]})",
         "W2: ends 3 px from W1 without joining it at 900,2445"},
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 2700], [1500, 2700]]},
                    {"kind": "wire", "name": "W2", "points": [[600, 2670], [600, 3000]]})",
         "W1: crosses W2 next to its end at 600,2700"},
        // A plain input stopping where the bubble of another input begins, short of the body.
        {blk + R"(, {"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and", "inverted": [1]},
                    {"kind": "wire", "name": "A", "points": [[300, 675], [900, 675]]},
                    {"kind": "wire", "name": "P", "points": [[300, 825], [900, 825]]})",
         "A: ends 4 px short of gate at 900,600, touching neither its body nor a bubble, at "
         "900,675"},
        // An input stopping at the box of a wide or gate, away from its curved back.
        {blk + R"(, {"kind": "gate", "rect": [900, 600, 450, 900], "gate": "or", "inputs": 3},
                    {"kind": "wire", "name": "A", "points": [[300, 1050], [900, 1050]]})",
         "A: ends 2 px short of gate at 900,600, touching neither its body nor a bubble, at "
         "900,1050"},
        // A dot at a wire's corner, where nothing branches.
        {blk + R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300], [1500, 4500]]},
                    {"kind": "dot", "at": [1500, 3300]})",
         "a junction dot at 1500,3300 where no wire branches (2 wire ends, 0 wires through)"},
        // Two junctions on one line nine pixels apart read as one blot.
        {blk + R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300]]},
                    {"kind": "wire", "points": [[2100, 2400], [2100, 3300]]},
                    {"kind": "wire", "points": [[2235, 3300], [2235, 4500]]},
                    {"kind": "dot", "at": [2100, 3300]}, {"kind": "dot", "at": [2235, 3300]})",
         "a second junction dot dot at 2190,3255 9 px away at 2235,3300"},
        // Two wires whose strokes touch over a few pixels read as one.
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[1410, 3480], [1410, 3780]]},
                    {"kind": "wire", "name": "W2", "points": [[1440, 3660], [1440, 4200]]})",
         "W1: runs beside W2 0 px apart over 8 px from 1410,3660"},
        // An active-low name without its bar reads as asserted while its line is red.
        {blk + R"(, {"kind": "text", "rect": [300, 300, 300, 180], "text": "mr"})",
         "text \"mr\" at 300,300: the active-low name \"mr\" without its bar"},
        {blk + R"(, {"kind": "text", "rect": [300, 300, 600, 180], "text": "mr = 1"})",
         "the active-low name \"mr\" without its bar"},
        // A bus line is active low in every window, the ones the table names and any other.
        {blk + R"(, {"kind": "text", "rect": [300, 300, 600, 180], "text": "RDBUS"})",
         "text \"RDBUS\" at 300,300: the active-low name \"RDBUS\" without its bar"},
        {blk + R"(, {"kind": "text", "rect": [300, 300, 900, 180], "text": "hldr - CPU"})",
         "the active-low name \"hldr\" without its bar"},
        // A bar over a unit's own signal, active at 1, and over an output the window does not
        // count.
        {blk +
             R"(, {"kind": "text", "rect": [300, 300, 600, 180], "text": "intr", "overline": true})",
         "a bar over \"intr\", which this window draws plain"},
        {blk +
             R"(, {"kind": "register", "name": "R", "rect": [300, 300, 600, 600], "pins": ["D", "notQ"]})",
         "R: an inverted output the window's barred names do not count"},
        // A bar against the wire above it reads as a terminal.
        {blk + R"(, {"kind": "text", "rect": [300, 615, 300, 180], "text": "mr", "overline": true},
                    {"kind": "wire", "name": "W", "points": [[150, 615], [900, 615]]})",
         "text \"mr\" at 300,615: its bar touches W at"},
        // And against the descenders of a caption above it, an underline of that caption.
        {blk + R"(, {"kind": "text", "rect": [300, 1200, 1200, 195], "text": "upravljačka"},
                    {"kind": "text", "rect": [300, 1365, 600, 180], "text": "mr", "overline": true})",
         "text \"mr\" at 300,1365: its bar touches the letters of text \"upravljačka\""},
        // A bar a pixel and a half under the letters of the name above reads as its underline.
        {blk +
             R"(, {"kind": "text", "rect": [300, 300, 645, 180], "text": "RDBUS", "align": "right", "overline": true},
                    {"kind": "text", "rect": [300, 480, 645, 180], "text": "WRBUS", "align": "right", "overline": true})",
         "text \"WRBUS\" at 300,480: its bar touches the letters of text \"RDBUS\" at 300,300"},
        // A name on its wire a pixel from the back of the inverter the wire enters.
        {blk +
             R"(, {"kind": "text", "rect": [1110, 3225, 450, 180], "text": "intr3", "overline": true},
                    {"kind": "wire", "name": "W", "points": [[1110, 3405], [1500, 3405]]},
                    {"kind": "gate", "rect": [1500, 3285, 300, 240], "gate": "not"})",
         "text \"intr3\" at 1110,3225: stands on W 1 px from the back of gate at 1500,3285"},
        // An output pin's bar against the register's name.
        {blk +
             R"(, {"kind": "register", "name": "R", "rect": [300, 300, 600, 300], "caption": "FHOLD", "pins": ["D", "notQ"]})",
         "R: pin notQ over the caption \"FHOLD\""},
        // Two gates stacked two pixels apart read as one shape.
        {blk + R"(, {"kind": "gate", "rect": [900, 600, 450, 300], "gate": "and"},
                    {"kind": "gate", "rect": [900, 930, 450, 300], "gate": "and"})",
         "gate at 900,600: stands 2 px from gate at 900,930, edge to edge, at 900,930"},
        // An enable that stops at the edge of the frame around it, short of the driver's side.
        {blk + R"(, {"kind": "rect", "rect": [300, 300, 2400, 2100]},
                    {"kind": "gate", "rect": [1200, 900, 300, 450], "gate": "buffer", "facing": "up"},
                    {"kind": "wire", "name": "E", "points": [[1800, 1125], [1500, 1125]]},
                    {"kind": "text", "rect": [1830, 1035, 300, 180], "text": "e"})",
         "E: ends 3 px short of gate at 1200,900"},
        // A data path that leaves its box beside the box's clock pin reads as the clock's wire.
        {blk + R"(, {"kind": "rect", "rect": [600, 600, 900, 450]},
                    {"kind": "text", "rect": [1140, 840, 330, 180], "text": "clk", "align": "right"},
                    {"kind": "wire", "name": "P", "points": [[1500, 930], [2100, 930]], "pen": 3},
                    {"kind": "text", "rect": [2130, 840, 300, 180], "text": "p"})",
         "P: a data path leaves rect at 600,600 at 1500,930 beside its pin \"clk\""},
        // Two buses that go on from each other but are stroked apart: a dark seam across the bar.
        {blk + R"(, {"kind": "bus", "name": "B1", "points": [[300, 1500], [900, 1500]]},
                    {"kind": "text", "rect": [300, 1200, 300, 180], "text": "x"},
                    {"kind": "bus", "name": "B2", "points": [[900, 1500], [1500, 1500]]})",
         "B2: goes on from bus B1 at 900,1500 but is stroked apart"},
        // A branch drawn over the bus it leaves, with no dot over its edges.
        {blk + R"(, {"kind": "bus", "name": "T", "points": [[300, 2100], [1500, 2100]]},
                    {"kind": "bus", "name": "S", "points": [[900, 2100], [900, 2700]]})",
         "S: branches off bus T at 900,2100 drawn after it, with no junction dot"},
        // Two numbers either side of a bus read as one number the bus cuts.
        {blk + R"(, {"kind": "bus", "name": "V", "points": [[2400, 300], [2400, 1200]]},
                    {"kind": "label", "name": "Hi", "rect": [2040, 600, 300, 180], "caption": "00", "align": "right"},
                    {"kind": "label", "name": "Lo", "rect": [2490, 600, 300, 180], "caption": "41", "font": "mono"})",
         "Hi and Lo: face each other across bus V"},
        // A caption that breaks a word at its hyphen.
        {blk + R"(, {"kind": "text", "rect": [300, 4500, 660, 600], "text": "ab DMA-Memory"})",
         "\"ab DMA-Memory\" (S_CE) wraps after \"DMA-\", leaving \"Memory\" on the next line"},
        // A bus's name wrapped with a line above the bar and one under it.
        {blk + R"(, {"kind": "bus", "name": "N", "points": [[300, 3300], [1500, 3300]]},
                    {"kind": "label", "name": "NN", "rect": [1620, 3015, 600, 570], "caption": "data bus name"})",
         "NN: wraps over and under bus N at 1500,3300 (S_CE)"},
        // A bus's name that starts on the bar's end.
        {blk + R"(, {"kind": "bus", "name": "M", "points": [[300, 3900], [1500, 3900]]},
                    {"kind": "label", "name": "MM", "rect": [1545, 3810, 600, 180], "caption": "DBUS"})",
         "MM: starts 0 px from the end of bus M at 1500,3900"},
        // A dark dot on a dark bus of its own width does not show.
        {blk + R"(, {"kind": "bus", "points": [[300, 5100], [1500, 5100]]},
                    {"kind": "bus", "points": [[900, 5100], [900, 5700]]},
                    {"kind": "dot", "name": "D", "at": [900, 5100], "size": 120})",
         "D: a junction dot 8 px across on bus at 300,5100, 7 px wide"},
        // A branch's name among the names the line comes from reads as one more gate input.
        {blk + R"(, {"kind": "gate", "rect": [2400, 2400, 330, 360], "gate": "and"},
                    {"kind": "wire", "points": [[1500, 2490], [2400, 2490]]},
                    {"kind": "text", "rect": [1200, 2400, 270, 180], "text": "a", "align": "right"},
                    {"kind": "wire", "points": [[1500, 2670], [2400, 2670]]},
                    {"kind": "text", "rect": [1200, 2580, 270, 180], "text": "b", "align": "right"},
                    {"kind": "wire", "points": [[1800, 2490], [1800, 2850], [1500, 2850]]},
                    {"kind": "dot", "at": [1800, 2490]},
                    {"kind": "text", "rect": [1200, 2760, 270, 180], "text": "m", "align": "right"})",
         "text \"m\" at 1200,2760: names a branch of the line text \"a\" at 1200,2400 names"},
        // A painted input of two pixels between its name and its gate shows no colour.
        {blk + R"(, {"kind": "gate", "rect": [900, 600, 360, 360], "gate": "and"},
                    {"kind": "wire", "name": "W", "points": [[870, 690], [900, 690]]},
                    {"kind": "text", "rect": [300, 600, 555, 180], "text": "a", "align": "right"})",
         "W: a line of 2 px, too short to show its colour, at 870,690"},
        // A width mark that runs into the arrow head at the end of its bus.
        {blk + R"(, {"kind": "bus", "points": [[3300, 2400], [3300, 2850]]},
                    {"kind": "label", "rect": [3225, 2850, 150, 150], "caption": "v", "outline": true},
                    {"kind": "wire", "name": "M", "points": [[3225, 2835], [3375, 2775]], "slant": true})",
         "M: a width mark 0 px from arrow head label \"v\" at 3225,2850"},
        // A name halfway between two wires, and nearer the one it does not name.
        {blk + R"(, {"kind": "wire", "name": "W1", "points": [[300, 1200], [1500, 1200]]},
                    {"kind": "wire", "name": "W2", "points": [[300, 1440], [1500, 1440]]},
                    {"kind": "text", "rect": [600, 1215, 450, 195], "text": "n"})",
         "text \"n\" at 600,1215: stands between W1 and W2 (2 and 4 px above and below), nearer to "
         "neither"},
        // A caption that leaves its last word alone under a line of three.
        {blk + R"(, {"kind": "text", "rect": [300, 300, 1200, 390], "text": "one two three four"})",
         "\"one two three four\" (S_CE) wraps \"four\" onto a line of its own"},
        // A width mark whose slash runs into the name beside its bus.
        {blk + R"(, {"kind": "bus", "points": [[300, 900], [1500, 900]]},
                    {"kind": "text", "rect": [600, 645, 900, 180], "text": "T0...T18", "size": 7},
                    {"kind": "wire", "name": "M", "points": [[840, 1020], [960, 780]], "slant": true})",
         "M: a slanted stroke across the letters of text \"T0...T18\""},
        // A register too short for the bar over its first pin: the bar lies on its top edge.
        {blk +
             R"(, {"kind": "register", "name": "P", "rect": [300, 300, 1500, 450], "caption": "PDR", "pins": ["mr", "clk", "ld"]})",
         "P pin mr: its bar lies on the edge of P"},
        // Two arrow heads a wire's pitch apart, their triangles meeting at their backs.
        {blk + R"(, {"kind": "wire", "points": [[300, 1200], [1500, 1200]]},
                    {"kind": "label", "name": "A1", "rect": [1350, 1125, 150, 150], "caption": ">"},
                    {"kind": "wire", "points": [[300, 1350], [1500, 1350]]},
                    {"kind": "label", "name": "A2", "rect": [1350, 1275, 150, 150], "caption": ">"})",
         "A1: arrow head touching A2"},
        // A bus's value beside one driver's drop where it leaves the bar: it reads as that
        // driver's output, whoever drives the bus.
        {blk + R"(, {"kind": "bus", "name": "BUS", "points": [[150, 1500], [2700, 1500]]},
                    {"kind": "bus", "name": "DROP", "points": [[1500, 900], [1500, 1500]]},
                    {"kind": "dot", "at": [1500, 1500], "size": 120},
                    {"kind": "label", "name": "V", "rect": [1560, 1080, 540, 180], "caption": "0000", "font": "mono"})",
         "V: a bus value beside the drop DROP at 1500,1500 onto BUS"},
        // A bus's value right over the name of another line: it reads as that line's value.
        {blk + R"(, {"kind": "bus", "name": "BUS", "points": [[300, 900], [2400, 900]]},
                    {"kind": "label", "name": "V", "rect": [600, 960, 900, 195], "caption": "0000", "font": "mono"},
                    {"kind": "wire", "name": "W", "points": [[300, 1230], [600, 1230]]},
                    {"kind": "text", "rect": [630, 1140, 300, 180], "text": "Vr"})",
         "V: a value right over text \"Vr\" at 630,1140, the name of W"},
        // A decoder's name in its middle, touching the step names at its bottom.
        {blk +
             R"(, {"kind": "box", "rect": [600, 300, 1500, 450], "box": "decoder", "caption": "D C"},
                    {"kind": "text", "rect": [1200, 585, 300, 150], "text": "T0", "size": 7})",
         "text \"T0\" at 1200,585: touching box at 600,300 caption"},
        // A bus's name right under a gate, its letters against the gate's flat bottom.
        {blk +
             R"(, {"kind": "gate", "gate": "and", "inputs": 2, "rect": [900, 300, 450, 480]},
                    {"kind": "text", "rect": [600, 750, 1500, 180], "text": "control bus CBUS", "size": 7})",
         "text \"control bus CBUS\" at 600,750: touches gate at 900,300"},
        // A flip-flop drawn with its clock wedge and no clock wire into it.
        {blk +
             R"(, {"kind": "register", "name": "P", "rect": [600, 300, 750, 600], "caption": "FF", "pins": ["D", "clk"]})",
         "P: a clock wedge with no clock wire at 600,750"},
        // The same wedge drawn by hand at the edge of a box.
        {blk + R"(, {"kind": "rect", "rect": [600, 300, 750, 600]},
                    {"kind": "wire", "points": [[600, 690], [690, 750]], "slant": true},
                    {"kind": "wire", "points": [[690, 750], [600, 810]], "slant": true})",
         "wire at 600,690: a clock wedge with no clock wire at 600,750"},
        // A bus branch with its head drawn twice, once as a glyph by the driver and once as two
        // strokes at the bus it goes up to.
        {blk + R"(, {"kind": "bus", "points": [[300, 450], [2400, 450]]},
                    {"kind": "bus", "name": "P", "points": [[1200, 2400], [1200, 450]]},
                    {"kind": "dot", "at": [1200, 450], "size": 120},
                    {"kind": "wire", "points": [[1125, 705], [1200, 555]], "slant": true},
                    {"kind": "wire", "points": [[1275, 705], [1200, 555]], "slant": true},
                    {"kind": "label", "name": "A", "rect": [1125, 2100, 150, 150], "caption": "^", "outline": true})",
         "A: a second arrow head wire at 1125,705 and wire at 1275,705 on its wire at 1200,630"},
        // A head on a bus without its dark edge: silver on silver.
        {blk + R"(, {"kind": "bus", "name": "P", "points": [[1200, 2400], [1200, 450]]},
                    {"kind": "label", "name": "A", "rect": [1125, 450, 150, 150], "caption": "^"})",
         "A: an arrow head on bus P without its outline at 1200,525"},
        // A name whose letters run onto the head of its wire.
        {blk + R"(, {"kind": "wire", "name": "W", "points": [[300, 1200], [1500, 1200]]},
                    {"kind": "label", "name": "A", "rect": [300, 1125, 150, 150], "caption": "<"},
                    {"kind": "text", "rect": [315, 990, 600, 180], "text": "reqrd"})",
         "text \"reqrd\" at 315,990: touching arrow head A at 375,1200"},
        // Three units' drops onto one request line, the leftmost without the head the others
        // have: it reads as a unit that never requests.
        {blk + R"(, {"kind": "wire", "name": "L", "points": [[300, 450], [2400, 450]]},
                    {"kind": "wire", "name": "D1", "points": [[300, 450], [300, 900]]},
                    {"kind": "wire", "name": "D2", "points": [[1200, 450], [1200, 900]]},
                    {"kind": "dot", "at": [1200, 450]},
                    {"kind": "label", "name": "A2", "rect": [1140, 465, 120, 120], "caption": "^"},
                    {"kind": "wire", "name": "D3", "points": [[2100, 450], [2100, 900]]},
                    {"kind": "dot", "at": [2100, 450]},
                    {"kind": "label", "name": "A3", "rect": [2040, 465, 120, 120], "caption": "^"})",
         "D1: the only one of its line's drops on its side without a head on the line, at 300,450"},
        // Three lines entering from the top side by side into a block, the middle one without
        // the head the others carry where they enter.
        {blk + R"(, {"kind": "wire", "name": "R1", "points": [[3300, 1890], [3300, 3000]]},
                    {"kind": "label", "name": "H1", "rect": [3255, 1800, 90, 90], "caption": "v"},
                    {"kind": "text", "rect": [3150, 1590, 300, 180], "text": "a", "align": "center"},
                    {"kind": "wire", "name": "R2", "points": [[3540, 1890], [3540, 3000]]},
                    {"kind": "text", "rect": [3390, 1590, 300, 180], "text": "b", "align": "center"},
                    {"kind": "wire", "name": "R3", "points": [[3780, 1890], [3780, 3000]]},
                    {"kind": "label", "name": "H3", "rect": [3735, 1800, 90, 90], "caption": "v"},
                    {"kind": "text", "rect": [3630, 1590, 300, 180], "text": "c", "align": "center"})",
         "R2: the only one of the lines entering beside it without a head where it enters, at "
         "3540,1890"},
        // A unit's caption the start of a wire runs into, while the wire's own name stands over
        // it: "upravljacka" and "read" read as one line.
        {blk + R"(, {"kind": "wire", "name": "W", "points": [[1065, 3300], [3000, 3300]]},
                    {"kind": "text", "rect": [1080, 3105, 555, 180], "text": "read"},
                    {"kind": "label", "name": "C", "rect": [30, 3225, 1020, 390], "caption": "upravljačka jedinica", "align": "right"})",
         "C: runs into the end of wire W at 1065,3300, which text \"read\" at 1080,3105 names"},
        // A bus's value beside one driver's drop reads as that driver's output, and beside a
        // block's drop whose head points to the bus as the block's.
        {blk + R"(, {"kind": "bus", "name": "DB", "points": [[300, 4650], [2700, 4650]]},
                    {"kind": "gate", "rect": [900, 3900, 600, 300], "gate": "buffer", "facing": "down"},
                    {"kind": "bus", "name": "DROP", "points": [[1200, 4200], [1200, 4650]]},
                    {"kind": "dot", "at": [1200, 4650], "size": 120},
                    {"kind": "label", "name": "V", "rect": [1260, 4365, 540, 180], "caption": "0000", "font": "mono"})",
         "V: a bus value beside the drop DROP at 1200,4650 onto DB"},
        {blk + R"(, {"kind": "bus", "name": "DB", "points": [[300, 2400], [2700, 2400]]},
                    {"kind": "bus", "name": "DROP", "points": [[2100, 2400], [2100, 3000]]},
                    {"kind": "dot", "at": [2100, 2400], "size": 120},
                    {"kind": "label", "name": "UP", "rect": [2025, 2490, 150, 150], "caption": "^", "outline": true},
                    {"kind": "label", "name": "V", "rect": [2205, 2640, 540, 180], "caption": "0000", "font": "mono"})",
         "V: a bus value beside the drop DROP at 2100,2400 onto DB"},
        // The same value in the corner where a block's two-way drop leaves the bar, nearer the
        // bar than the drop: it still reads as the block's output.
        {blk + R"(, {"kind": "bus", "name": "DB", "points": [[150, 3450], [4500, 3450]]},
                    {"kind": "bus", "name": "DROP", "points": [[1605, 3450], [1605, 4050]]},
                    {"kind": "dot", "at": [1605, 3450], "size": 120},
                    {"kind": "label", "name": "UP", "rect": [1530, 3600, 150, 150], "caption": "^", "outline": true},
                    {"kind": "label", "name": "DN", "rect": [1530, 3900, 150, 150], "caption": "v", "outline": true},
                    {"kind": "label", "name": "V", "rect": [1725, 3540, 540, 180], "caption": "0000", "font": "mono"})",
         "V: a bus value beside the drop DROP at 1605,3450 onto DB"},
        // A bus's value on the stub a register's buffer drives into the open, the bus's name at
        // its end: it reads as the register's output while the buffer is shut ("0400" under
        // MAR's buffer, MAR holding 0110); the stub's width mark gives it no value of its own.
        {blk +
             R"(, {"kind": "gate", "rect": [1080, 1500, 240, 240], "gate": "buffer", "facing": "down"},
                    {"kind": "bus", "name": "STUB", "points": [[1200, 1740], [1200, 2400]]},
                    {"kind": "wire", "points": [[1125, 1920], [1275, 1860]], "slant": true},
                    {"kind": "label", "name": "HEAD", "rect": [1125, 2250, 150, 150], "caption": "v", "outline": true},
                    {"kind": "label", "name": "V", "rect": [1320, 1950, 600, 195], "caption": "0000", "font": "mono"},
                    {"kind": "text", "rect": [900, 2490, 1500, 195], "text": "ABUS15 ... ABUS0"})",
         "V: a bus value beside the stub STUB from a driver's output into the open"},
        // A bus's name and its value two pixels apart read as one word, "DBUShighZ".
        {blk + R"(, {"kind": "bus", "name": "DB", "points": [[1200, 2610], [4500, 2610]]},
                    {"kind": "text", "rect": [60, 2520, 480, 195], "text": "DBUS", "align": "right"},
                    {"kind": "label", "name": "V", "rect": [570, 2520, 570, 195], "caption": "0000", "font": "mono"})",
         "V: less than a blank from text \"DBUS\" at 60,2520"},
        // A flip-flop's pin named "1" with a 1 tied to it reads "1—1".
        {blk + R"(, {"kind": "rect", "rect": [5700, 2610, 900, 900]},
                    {"kind": "text", "rect": [5745, 2970, 300, 180], "text": "1"},
                    {"kind": "wire", "name": "T", "points": [[5550, 3060], [5700, 3060]]},
                    {"kind": "text", "rect": [5400, 2970, 135, 180], "text": "1", "align": "right"})",
         "T: a number at each end, text \"1\" at 5400,2970 and text \"1\" at 5745,2970"},
        // A comparison written as text in a plain box, as 183 once drew its address comparators:
        // no wire enters the box, so its output may be painted from anything.
        {blk + R"(, {"kind": "rect", "rect": [300, 1380, 960, 360]},
                    {"kind": "text", "rect": [315, 1485, 930, 150], "text": "= 1111", "size": 7, "align": "center"})",
         "text \"= 1111\" at 315,1485: the comparison \"= 1111\" written in rect at 300,1380, "
         "which is no comparator"},
    };
}

// Gates wired as they read: a plain input reaching the body beside a bubble, inputs ending on
// the curved back of an or gate, an enable on a driver's side, a dot where a wire branches.
inline const QString kGoodGates =
    R"({"kind": "gate", "rect": [900, 600, 450, 360], "gate": "and", "inverted": [1]},
    {"kind": "wire", "points": [[300, 690], [990, 690]]},
    {"kind": "text", "rect": [0, 600, 270, 180], "text": "a"},
    {"kind": "wire", "points": [[300, 870], [900, 870]]},
    {"kind": "text", "rect": [0, 780, 270, 180], "text": "b"},
    {"kind": "wire", "points": [[1350, 780], [1800, 780], [1800, 1230], [1965, 1230]]},
    {"kind": "wire", "points": [[1800, 780], [2400, 780]]}, {"kind": "dot", "at": [1800, 780]},
    {"kind": "text", "rect": [2430, 690, 270, 180], "text": "y"},
    {"kind": "gate", "rect": [1950, 1050, 450, 900], "gate": "or", "inputs": 2},
    {"kind": "wire", "points": [[300, 1500], [2040, 1500]]},
    {"kind": "text", "rect": [0, 1410, 270, 180], "text": "c"},
    {"kind": "wire", "points": [[2400, 1500], [2850, 1500]]},
    {"kind": "gate", "rect": [2850, 1380, 240, 240], "gate": "buffer"},
    {"kind": "wire", "points": [[2970, 900], [2970, 1440]]},
    {"kind": "text", "rect": [2880, 690, 270, 180], "text": "e"},
    {"kind": "bus", "points": [[3090, 300], [3090, 2700]]})";

// The bus sequencer without the barred outputs of its second flip-flops.
inline const QString kUnbarredOutputs =
    R"({"format": 2, "form": "v3_1133", "items": [
        {"kind": "register", "rect": [300, 300, 900, 630], "caption": "rd2", "pins": ["S", "clk", "R"]},
        {"kind": "text", "rect": [1245, 990, 150, 180], "text": "Q"}]})";

// The hold service with both its hldr names barred: the one read back through the inverter is
// the unit's own signal, active at 1.
inline const QString kOwnSignalBarred =
    R"({"format": 2, "form": "v3_1732", "items": [
        {"kind": "text", "rect": [300, 300, 600, 180], "text": "hldr", "overline": true},
        {"kind": "text", "rect": [300, 900, 600, 180], "text": "hldr", "overline": true}]})";

// A width mark across the internal bus that the window's painter colours with the bus.
inline const QString kPaintedWidthMark =
    R"~({"format": 2, "form": "v3_114", "items": [
        {"kind": "bus", "points": [[150, 420], [9450, 420]]},
        {"kind": "wire", "name": "Line22(1)", "points": [[5040, 510], [5160, 330]], "slant": true},
        {"kind": "text", "rect": [5190, 495, 240, 195], "text": "16"}]})~";

// A flip-flop's reset input drawn without its inversion circle, beside one drawn with it.
inline const QString kResetWithoutCircle =
    R"({"format": 2, "form": "v3_1114", "items": [
        {"kind": "register", "rect": [300, 600, 900, 630], "caption": "FF", "pins": ["D", "clk"]},
        {"kind": "wire", "points": [[750, 1230], [750, 1500]]},
        {"kind": "text", "rect": [810, 1350, 300, 180], "text": "mr", "overline": true},
        {"kind": "register", "rect": [2100, 600, 900, 630], "caption": "FG", "pins": ["D", "clk"]},
        {"kind": "wire", "points": [[2550, 1320], [2550, 1500]]},
        {"kind": "shape", "shape": "ellipse", "rect": [2505, 1230, 90, 90]},
        {"kind": "text", "rect": [2610, 1350, 300, 180], "text": "mr", "overline": true}]})";

// The same in an I/O unit's window: a flip-flop's reset drawn plain (named with the level it is
// tied to), beside one with its circle whose name, inside the box, stands nearer the clock's
// stub than the reset's own wire.
inline const QString kIoResetWithoutCircle =
    R"({"format": 2, "form": "v3_191", "items": [
        {"kind": "rect", "rect": [300, 600, 900, 720]},
        {"kind": "wire", "points": [[525, 1320], [525, 1500]]},
        {"kind": "text", "rect": [570, 1335, 420, 180], "text": "mr=1", "overline": true},
        {"kind": "rect", "rect": [2100, 600, 900, 720]},
        {"kind": "shape", "shape": "ellipse", "rect": [2280, 1320, 90, 90]},
        {"kind": "wire", "points": [[2325, 1410], [2325, 1530]]},
        {"kind": "text", "rect": [2190, 1110, 300, 180], "text": "mr", "overline": true},
        {"kind": "wire", "points": [[2625, 1320], [2625, 1530]]},
        {"kind": "text", "rect": [2520, 1110, 300, 180], "text": "clk"}]})";

// A register's own "mr" pin draws its inversion circle: a wire through the circle to the edge,
// a circle with no wire, a second circle drawn by hand over it, and one done right (its wire
// ends on the circle's outer side, which is no dangling end).
inline const QString kRegisterResetPins =
    R"({"format": 2, "form": "v3_1722", "items": [
        {"kind": "register", "rect": [600, 300, 900, 600], "caption": "RA", "pins": ["ld", "mr"]},
        {"kind": "wire", "points": [[300, 750], [600, 750]]},
        {"kind": "register", "rect": [2400, 300, 900, 600], "caption": "RB", "pins": ["ld", "mr"]},
        {"kind": "register", "rect": [4200, 300, 900, 600], "caption": "RC", "pins": ["ld", "mr"]},
        {"kind": "wire", "points": [[3900, 750], [4110, 750]]},
        {"kind": "shape", "shape": "ellipse", "rect": [4110, 705, 90, 90]},
        {"kind": "register", "rect": [6000, 300, 900, 600], "caption": "RD", "pins": ["ld", "mr"]},
        {"kind": "wire", "points": [[5700, 750], [5910, 750]]}]})";

// A drawing larger than its window's client area.
inline const QString kTooTall =
    R"({"format": 2, "form": "v3_19", "width": 9600, "height": 6765, "items": []})";

// A line that passes through the window into a block, under a head where it enters and another
// where it enters the block.
inline const QString kPassThrough =
    R"(, {"kind": "wire", "name": "R", "points": [[3300, 1890], [3300, 3000]]},
    {"kind": "label", "name": "H1", "rect": [3255, 1800, 90, 90], "caption": "v"},
    {"kind": "label", "name": "H2", "rect": [3255, 2910, 90, 90], "caption": "v"},
    {"kind": "text", "rect": [3150, 1590, 300, 180], "text": "go", "align": "center"})";

// The drawing of the junction fixture done right.
inline const QString kGoodDrawing =
    R"(, {"kind": "wire", "points": [[3000, 3300], [1500, 3300], [1500, 4500]]},
    {"kind": "wire", "points": [[2100, 3300], [2100, 4500]]}, {"kind": "dot", "at": [2100, 3300]},
    {"kind": "text", "rect": [1050, 4530, 900, 180], "text": "x", "align": "center"},
    {"kind": "text", "rect": [1950, 4530, 900, 180], "text": "y"})";

// The same comparison written in a comparator box, inside a frame drawn around the decoding: the
// innermost outline around it compares.
inline const QString kComparisonInAComparator =
    R"(, {"kind": "rect", "rect": [150, 1200, 1500, 900]},
    {"kind": "box", "box": "comparator", "rect": [300, 1380, 960, 360], "caption": ""},
    {"kind": "text", "rect": [315, 1485, 930, 150], "text": "= 1111", "size": 7, "align": "center"})";

inline const QString kGroupDrawing = R"({"kind": "group", "offset": [150, 300], "items": [
    {"kind": "wire", "names": ["A", "B"], "points": [[0, 0], [300, 0], [300, 150]]},
    {"kind": "label", "name": "L", "rect": [0, 15, 300, 180], "caption": {"S_CE": "č", "E": "c"}}]})";
// A strip whose last row lies where its form covers it.
inline const QString kStripUnderItsForm =
    R"({"format": 2, "form": "v3_1174p", "width": 9570, "height": 2400,
        "items": [{"kind": "rect", "rect": [300, 2310, 300, 60]}]})";
