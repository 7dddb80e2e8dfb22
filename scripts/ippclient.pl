#!/usr/bin/env perl
# A small I++ client: connects to HOST:PORT, sends the command lines of a session file one at a
# time, prints what it sends ("->") and every line it receives ("<-"), and waits for each tagged
# command's completion ("TAG %") or error before sending the next one. With -quiet it prints
# only failures (for a proxy that logs the exchange itself on the same terminal).
#
#   perl scripts/ippclient.pl [-host HOST] [-port PORT] [-timeout SECONDS] [-quiet] SESSION_FILE
#
# Exits 0 when every command was completed, 1 when one was not (error, time-out or closed link).
use strict;
use warnings;
use IO::Socket::INET;
use IO::Select;

my ($host, $port, $timeout, $quiet) = ('127.0.0.1', 1294, 10, 0);
while (@ARGV && $ARGV[0] =~ /^-/) {
    my $option = shift @ARGV;
    if    ($option eq '-host')    { $host = shift @ARGV; }
    elsif ($option eq '-port')    { $port = shift @ARGV; }
    elsif ($option eq '-timeout') { $timeout = shift @ARGV; }
    elsif ($option eq '-quiet')   { $quiet = 1; }
    else { die "unknown option $option\n"; }
}
my $session = shift @ARGV or die "usage: $0 [-host HOST] [-port PORT] [-timeout SECONDS] [-quiet] SESSION_FILE\n";
open(my $in, '<', $session) or die "cannot read $session: $!\n";
my @commands = grep { /\S/ && !/^\s*#/ } map { s/\r?\n$//r } <$in>;
close $in;

my $socket;
for my $attempt (1 .. 50) {
    $socket = IO::Socket::INET->new(PeerAddr => $host, PeerPort => $port, Proto => 'tcp');
    last if $socket;
    select(undef, undef, undef, 0.1);
}
die "cannot connect to $host:$port: $!\n" unless $socket;
$socket->autoflush(1);
my $select = IO::Select->new($socket);
my $pending = '';
my $ok = 1;

# Reads lines until the tag is completed or failed; prints every line.
sub wait_for {
    my ($tag) = @_;
    my $deadline = time + $timeout;
    while (time <= $deadline) {
        while ($pending =~ s/^(.*?)\r?\n//) {
            my $line = $1;
            print "<- $line\n" unless $quiet;
            return 1 if $line =~ /^\Q$tag\E %/;
            return 0 if $line =~ /^\Q$tag\E !/;
        }
        next unless $select->can_read(0.2);
        my $read = sysread($socket, my $chunk, 65536);
        if (!$read) { print "   (the link was closed)\n"; return 0; }
        $pending .= $chunk;
    }
    print "   (no completion of $tag within $timeout s)\n";
    return 0;
}

for my $command (@commands) {
    print "-> $command\n" unless $quiet;
    print $socket "$command\r\n";
    my ($tag) = $command =~ /^(\d+)/;
    $ok = 0 unless defined $tag && wait_for($tag);
}
close $socket;
exit($ok ? 0 : 1);
