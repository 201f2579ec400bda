"""Rewrites a Verilog ROM module of the converter, of either form, in the
form named: "case" (the words the arms of a case in the clocked block) or
"initial" (an array "words", each word set by an initial statement of its
own), so that the two can be measured on the same words at any depth.
Usage: verilog_forms.py FORM IN.v OUT.v"""

import re
import sys

form, source, target = sys.argv[1:]
text = open(source).read()
module = re.search(r"^module (\w+) \(input wire clk, input wire \[(\d+):0\] addr, output reg \[(\d+):0\] data\);$",
                   text, re.M)
name, address_bits, bits = module.group(1), int(module.group(2)) + 1, int(module.group(3)) + 1
words = re.findall(r"^(?:initial words\[)?(\d+'h[0-9A-F]+)(?:\] = |: data <= )(\d+'h[0-9A-F]+);", text, re.M)
depth = len(words)
zero = f"{bits}'h{'0' * -(-bits // 4)}"
lines = [module.group(0)]
if form == "case":
    lines.append("always @(posedge clk) case (addr)")
    lines += [f"{address}: data <= {word};" for address, word in words]
    lines += [f"default: data <= {zero};", "endcase"]
else:
    lines.append(f"reg [{bits - 1}:0] words [0:{depth - 1}];")
    past = "" if depth == 2 ** address_bits else f"addr > {address_bits}'h{depth - 1:X} ? {zero} : "
    lines.append(f"always @(posedge clk) data <= {past}words[addr];")
    lines += [f"initial words[{address}] = {word};" for address, word in words]
lines.append("endmodule")
with open(target, "w") as f:
    f.write("\n".join(lines) + "\n")
