#!/usr/bin/perl
# Writes a StuffIt 1.5 archive (the "SIT!" format) of the files named, each stored (method 0)
# in its data fork under its plain name, or under NAME when given as FILE::NAME (for hostile
# archives): sit_writer.pl OUT.sit FILE[::NAME]... unar reads it back.
use strict; use warnings;
sub crc16 { my $c = 0; for my $b (unpack 'C*', $_[0]) { $c ^= $b; for (1..8) { $c = $c & 1 ? ($c >> 1) ^ 0xA001 : $c >> 1 } } $c }
my ($out, @files) = @ARGV;
my $body = '';
my $mac = 2082844800;  # seconds from 1904 to 1970
for my $arg (@files) {
  my ($f, $stored) = split /::/, $arg, 2;
  open my $in, '<:raw', $f or die "$f: $!"; local $/; my $data = <$in> // ''; close $in;
  (my $name = $f) =~ s{.*/}{};
  $name = $stored if defined $stored;
  length $name <= 63 or die "$name: longer than 63";
  my $when = (stat $f)[9] + $mac;
  my $h = pack 'C C C a63 a4 a4 n N N N N N N n n a6', 0, 0, length $name, $name, 'TEXT', 'KVML', 0,
      $when, $when, 0, length $data, 0, length $data, 0, crc16($data), '';
  $body .= $h . pack('n', crc16($h)) . $data;
}
open my $o, '>:raw', $out or die "$out: $!";
print $o pack('a4 n N a4 C a7', 'SIT!', scalar @files, 22 + length $body, 'rLau', 1, '') . $body;
close $o or die;
