{ Expected texts for @FORMAT$ from Free Pascal's FormatFloat under German separators.
  Build and run:  fpc format_float.pas && ./format_float
  Where its output differs from tests/unit/format_test.cpp the runtime's rules hold
  (the cases are marked there). }
program format_float;
uses sysutils;

procedure T(const picture: string; x: double);
begin
  writeln('[', picture, '] ', x, ' -> [', FormatFloat(picture, x), ']');
end;

begin
  DefaultFormatSettings.DecimalSeparator := ',';
  DefaultFormatSettings.ThousandSeparator := '.';
  { rounding }
  T('0', 2.5); T('0', -2.5); T('0', 0.5); T('0.00', 0.125); T('0.00', 0.375); T('0.00', 2.675);
  T('0.00', 1.005); T('0.000', 0.0005); T('0,0', 1234.5);
  { digit positions }
  T('#.##', 0.5); T('0.##', 1); T('0.#0', 1.5); T('#.0#', 1.25); T('#.0#', 1); T('#0.00', 0.5);
  T('#', 0); T('0.', 1); T('0000', -12); T('.00', 12.5); T('0.0.0', 1.25); T('0.##', -0.001);
  T('#.###', 0.0001);
  { thousand separators }
  T('#,##0', 1234567); T('#,##0', -1234567); T('#0,00', 12345); T('0,000', 5); T('#,##0.00', 0.5);
  T('#,###', 0); T('#,##0', 1e18);
  { literals }
  T('00-00', 1234); T('##-##', 12); T('x0x0x', 5); T('"$"#,##0.00', -5); T('''a;b''0', 5);
  T('0 kg', 3); T('0.## kg', 1); T('0"."0', 1234); T('0 ,000', 1234567); T('abc', 5); T('x.00', 12.5);
  { scientific notation }
  T('0.00E+00', 1234.5); T('00.00E+00', 1234.5); T('0.00E-00', 1234.5); T('0.00E-00', 0.0012345);
  T('0.00e+0000', 1234.5); T('#.##E+0', 1234.5); T('0E+0', 0); T('#E+0', 0.5); T('0E+0', 95);
  T('0.00E+00', 9.999); T('0.00E+00', -0.000123); T('##0.0E+0', 12345); T('0.0#E+00', 1.5);
  T('#,##0.##E+00', 12345678); T('.00E+00', 1234); T('0E+00000', 5); T('0.0E+00 "x"', -123);
  T('0.0E+', 5);
  { sections }
  T('#,##0.00;(#,##0.00)', -1234.5); T('0;"neg"0', -5); T('0;-0;"null"', 0);
  T('0.0;-0.0;"zero"', 0.01); T('0.0;-0.0;"zero"', -0.01); T('0.0;;"z"', -3); T('0.00;-0.00;', 0);
  T('0.0E+0;"n"0.0E+0', -12345);
  { the general text }
  T('', 1234.5); T('', 0); T('', 1/3); T('', -0.0001); T('', 1e-5); T('', 1.234e-5); T('', 9.99999e-6);
  T('', 1.5e-10); T('', 1e20); T('', 999999999999999.9); T('', 123456789012345.6);
  T('', 123456789012345678); T('', 1.7976931348623157e308); T(';;', 5);
end.
