! Direct access: 10**6 WRITEs then 10**6 READs of random records of 64 bytes
! in a file of 10**6 records.  Usage: gf_direct_io FILE
program direct_io
  implicit none
  integer, parameter :: records = 1000000, words = 16
  character(len=4096) :: file
  integer :: a(words), i, rec, ios
  integer(8) :: state, total
  call get_command_argument(1, file)
  a = 0
  state = 1
  open(11, file=file, access='direct', recl=4 * words, status='replace')
  do i = 1, records
    rec = next()
    a(1) = rec
    write(11, rec=rec) a
  end do
  total = 0
  do i = 1, records
    rec = next()
    read(11, rec=rec, iostat=ios) a
    if (ios == 0) total = total + a(1)
  end do
  close(11, status='delete')
  print '(i0)', total
contains
  integer function next()
    state = iand(state * 1103515245_8 + 12345_8, 4294967295_8)
    next = int(mod(ishft(state, -8), int(records, 8))) + 1
  end function next
end program direct_io
