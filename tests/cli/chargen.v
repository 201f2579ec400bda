// A character generator reading a Tolvane ROM: for each pixel of the sheet it
// finds the glyph, the word and the bit as a display would while it scans,
// and writes what it shows as a plain PBM.
//
//   iverilog -P tb.GLYPH_W=8 -P tb.ROWS_LAYOUT=1 -o chargen chargen.v
//   vvp chargen +mem=font.mem +pbm=font.pbm
module tb;
  parameter GLYPH_W = 16, GLYPH_H = 16;
  parameter ROWS_LAYOUT = 0;   // 1: a word per glyph row; 0: a word per glyph column
  parameter REVERSE = 0;       // 1: the ROM was written with --reverse-bits
  parameter GLYPHS = 32;
  parameter SHEET_COLUMNS = 32;  // glyphs across the sheet

  localparam BITS = ROWS_LAYOUT ? GLYPH_W : GLYPH_H;
  localparam DEPTH = GLYPHS * (ROWS_LAYOUT ? GLYPH_H : GLYPH_W);
  localparam WIDTH = SHEET_COLUMNS * GLYPH_W;
  localparam HEIGHT = GLYPHS / SHEET_COLUMNS * GLYPH_H;

  reg [BITS-1:0] rom [0:DEPTH-1];
  reg [8*4096-1:0] mem_path, pbm_path;
  integer pbm, x, y, glyph, row, column, address, bit_index;

  initial begin
    if (!$value$plusargs("mem=%s", mem_path)) $fatal(1, "no +mem=PATH");
    if (!$value$plusargs("pbm=%s", pbm_path)) $fatal(1, "no +pbm=PATH");
    $readmemh(mem_path, rom);
    pbm = $fopen(pbm_path, "w");
    $fwrite(pbm, "P1\n%0d %0d\n", WIDTH, HEIGHT);
    for (y = 0; y < HEIGHT; y = y + 1) begin
      for (x = 0; x < WIDTH; x = x + 1) begin
        glyph = y / GLYPH_H * SHEET_COLUMNS + x / GLYPH_W;
        row = y % GLYPH_H;
        column = x % GLYPH_W;
        if (ROWS_LAYOUT) begin
          address = glyph * GLYPH_H + row;
          bit_index = REVERSE ? column : GLYPH_W - 1 - column;
        end else begin
          address = glyph * GLYPH_W + column;
          bit_index = REVERSE ? GLYPH_H - 1 - row : row;
        end
        $fwrite(pbm, "%0d", rom[address][bit_index]);
      end
      $fwrite(pbm, "\n");
    end
    $fclose(pbm);
    $finish;
  end
endmodule
