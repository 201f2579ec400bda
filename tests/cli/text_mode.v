// A VGA text-mode character generator: a line of character codes shown from
// a character ROM of 256 glyphs 8 pixels wide and 16 high, a byte a glyph
// row, addressed as the hardware does, by {code, row}; the leftmost pixel of
// a row is its top bit. It writes what it shows as a plain PBM.
//
//   iverilog -P text_mode.COLUMNS=12 -o text_mode text_mode.v
//   vvp text_mode +rom=vga.mem +text=line.mem +pbm=line.pbm
module text_mode;
  parameter COLUMNS = 12;  // characters on the line

  reg [7:0] rom [0:4095];
  reg [7:0] text [0:COLUMNS-1];
  reg [8*4096-1:0] rom_path, text_path, pbm_path;
  reg [7:0] code, pixels;
  reg [3:0] row;
  reg [2:0] column;
  integer pbm, x, y;

  initial begin
    if (!$value$plusargs("rom=%s", rom_path)) $fatal(1, "no +rom=PATH");
    if (!$value$plusargs("text=%s", text_path)) $fatal(1, "no +text=PATH");
    if (!$value$plusargs("pbm=%s", pbm_path)) $fatal(1, "no +pbm=PATH");
    $readmemh(rom_path, rom);
    $readmemh(text_path, text);
    pbm = $fopen(pbm_path, "w");
    $fwrite(pbm, "P1\n%0d 16\n", COLUMNS * 8);
    for (y = 0; y < 16; y = y + 1) begin
      for (x = 0; x < COLUMNS * 8; x = x + 1) begin
        code = text[x / 8];
        row = y;
        column = x % 8;
        pixels = rom[{code, row}];
        $fwrite(pbm, "%0d", pixels[7 - column]);
      end
      $fwrite(pbm, "\n");
    end
    $fclose(pbm);
    $finish;
  end
endmodule
